#include "app/harness/level_workers.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <thread>
#include <utility>

#ifndef __EMSCRIPTEN__
#include <sched.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace harness {

int AvailableWorkers() {
#if defined(__EMSCRIPTEN__)
    return 1;
#else
    // The processors this process may use, which a container or `taskset` may hold below the
    // machine's count.
    cpu_set_t set;
    if (sched_getaffinity(0, sizeof set, &set) == 0) return std::max(1, CPU_COUNT(&set));
    return static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
#endif
}

namespace {

std::vector<ItemOutcome> RunHere(size_t count, const ItemJob& job) {
    std::vector<ItemOutcome> outcomes;
    outcomes.reserve(count);
    for (size_t i = 0; i < count; ++i) outcomes.push_back(job(i));
    return outcomes;
}

#ifndef __EMSCRIPTEN__

// An outcome as bytes on a worker's pipe: item, failed, the counts, the report.
void Put(std::string& out, const void* data, size_t size) {
    if (size > 0) out.append(static_cast<const char*>(data), size);
}

std::string Encode(size_t item, const ItemOutcome& o) {
    std::string out;
    uint64_t head[3] = {item, o.failed ? 1u : 0u, o.counts.size()};
    Put(out, head, sizeof head);
    Put(out, o.counts.data(), o.counts.size() * sizeof(int64_t));
    uint64_t size = o.report.size();
    Put(out, &size, sizeof size);
    out += o.report;
    return out;
}

bool Take(const std::string& in, size_t& at, void* data, size_t size) {
    if (in.size() - at < size) return false;
    if (size == 0) return true;  // `data` may be an empty vector's null
    std::memcpy(data, in.data() + at, size);
    at += size;
    return true;
}

// Every whole outcome in `in` into its place; a record cut short (its worker died writing it)
// is dropped, and its item stays lost.
void Decode(const std::string& in, std::vector<ItemOutcome>& outcomes) {
    size_t at = 0;
    for (;;) {
        uint64_t head[3], size = 0;
        if (!Take(in, at, head, sizeof head) || head[0] >= outcomes.size() || head[2] > 64) return;
        ItemOutcome o;
        o.failed = head[1] != 0;
        o.counts.resize(head[2]);
        if (!Take(in, at, o.counts.data(), head[2] * sizeof(int64_t)) ||
            !Take(in, at, &size, sizeof size) || in.size() - at < size)
            return;
        o.report.assign(in, at, size);
        at += size;
        outcomes[head[0]] = std::move(o);
    }
}

bool WriteAll(int fd, const std::string& bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

std::string ReadAll(int fd) {
    std::string in;
    char buffer[1 << 16];
    for (;;) {
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return in;
        in.append(buffer, static_cast<size_t>(n));
    }
}

// The workers as a tree in which every process under way (this one too) starts one more in each
// round: worker w's forebear is w less its highest bit, so this process starts workers 1, 2, 4,
// 8, ..., worker 1 starts 3, 5, 9, ..., worker 2 starts 6, 10, ..., and n workers are under way
// after about log2(n + 1) fork times (a tree of two children each, started one after the other,
// took twice as many). A fork of this process took 0.6 to 1.5 ms where it was measured (a bare
// program's, 0.1 ms), about as long as a level's replay.
struct Tree {
    std::vector<int> pipes;     // worker w's write end at w - 1
    std::atomic<size_t>* next;  // into `order`
    const std::vector<size_t>* order;
    const ItemJob* job;
};

size_t HighestBit(size_t w) {
    size_t bit = 1;
    while (bit <= w / 2) bit <<= 1;
    return bit;
}

// Whether worker `w` is `root` or started under it (root 0: this process).
bool InSubtree(size_t w, size_t root) {
    while (w > root) w -= HighestBit(w);
    return w == root;
}

// The workers that `self` starts (0: this process), the one with the most below it first.
std::vector<size_t> Children(size_t self, size_t workers) {
    std::vector<size_t> children;
    for (size_t bit = self == 0 ? 1 : HighestBit(self) << 1; self + bit <= workers; bit <<= 1)
        children.push_back(self + bit);
    return children;
}

// Worker k: its part of the tree started, then items from the shared queue until it is empty,
// each outcome written as it is known.
[[noreturn]] void Work(Tree& tree, size_t k) {
    ::signal(SIGPIPE, SIG_IGN);
    // Each pipe's write end stays open only in its worker and its forebears until they start it,
    // so that the parent reads a pipe's end when its worker ends (or could not be started).
    for (size_t j = 1; j <= tree.pipes.size(); ++j)
        if (!InSubtree(j, k) && tree.pipes[j - 1] >= 0)
            ::close(std::exchange(tree.pipes[j - 1], -1));
    for (size_t child : Children(k, tree.pipes.size()))
        if (::fork() == 0) Work(tree, child);
    for (size_t j = 1; j <= tree.pipes.size(); ++j)
        if (j != k && tree.pipes[j - 1] >= 0) ::close(std::exchange(tree.pipes[j - 1], -1));
    int fd = tree.pipes[k - 1];
    bool written = true;
    const std::vector<size_t>& order = *tree.order;
    for (size_t at; written && (at = tree.next->fetch_add(1)) < order.size();)
        written = WriteAll(fd, Encode(order[at], (*tree.job)(order[at])));
    // Its files closed first: a process's end frees its memory before it closes them, and neither
    // the parent reading the pipe's end nor whoever reads the output's end (which every worker
    // holds) need wait for that. Nothing is written after this.
    ::close(fd);
    ::close(STDOUT_FILENO);
    ::close(STDERR_FILENO);
    // Straight out, the workers it started not waited for: the parent's buffers and static
    // objects are the parent's to flush and end, and the end of a worker is no part of the check.
    ::_exit(written ? 0 : 1);
}

// `order` when it holds each of 0 ... count - 1 once; else 0, 1, ...
std::vector<size_t> QueueOrder(size_t count, std::vector<size_t> order) {
    std::vector<bool> seen(count);
    bool whole = order.size() == count;
    for (size_t i = 0; whole && i < count; ++i) {
        whole = order[i] < count && !seen[order[i]];
        if (whole) seen[order[i]] = true;
    }
    if (whole) return order;
    order.resize(count);
    for (size_t i = 0; i < count; ++i) order[i] = i;
    return order;
}

#endif

}  // namespace

std::vector<ItemOutcome> RunItems(size_t count, int workers, const ItemJob& job,
                                  std::vector<size_t> order) {
#ifdef __EMSCRIPTEN__
    (void)workers;
    (void)order;
    return RunHere(count, job);
#else
    workers = static_cast<int>(std::min<size_t>(static_cast<size_t>(std::max(workers, 1)), count));
    if (workers <= 1) return RunHere(count, job);
    static_assert(std::atomic<size_t>::is_always_lock_free,
                  "the queue is shared between processes");
    void* shared = ::mmap(nullptr, sizeof(std::atomic<size_t>), PROT_READ | PROT_WRITE,
                          MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    if (shared == MAP_FAILED) return RunHere(count, job);
    auto* next = new (shared) std::atomic<size_t>(0);
    // What is buffered now would be written again by every worker that ends normally.
    std::cout.flush();
    std::cerr.flush();
    std::fflush(nullptr);
    order = QueueOrder(count, std::move(order));
    Tree tree{{}, next, &order, &job};
    std::vector<int> reads;
    for (int w = 0; w < workers; ++w) {
        int fds[2];
        if (::pipe(fds) != 0) break;
        reads.push_back(fds[0]);
        tree.pipes.push_back(fds[1]);
    }
    std::vector<pid_t> started;
    for (size_t child : Children(0, tree.pipes.size())) {
        pid_t pid = ::fork();
        if (pid == 0) {
            for (int fd : reads) ::close(fd);
            Work(tree, child);
        }
        if (pid > 0) started.push_back(pid);
    }
    for (int fd : tree.pipes) ::close(fd);
    std::vector<ItemOutcome> outcomes(count);
    for (ItemOutcome& o : outcomes) o.lost = true;
    // A worker blocked on a full pipe waits only for its own pipe to be read: each is read to its
    // end in turn.
    for (int fd : reads) {
        if (!started.empty()) Decode(ReadAll(fd), outcomes);
        ::close(fd);
    }
    // Every outcome is in. Waiting for the workers' ends as well (each waiting for those it
    // started) cost 8 ms of a 70 ms run where it was measured: those this process started are
    // reaped if they have gone, and otherwise go with this process.
    for (pid_t pid : started) ::waitpid(pid, nullptr, WNOHANG);
    size_t taken = std::min(next->load(), count);
    ::munmap(shared, sizeof(std::atomic<size_t>));
    if (started.empty()) return RunHere(count, job);
    // Items no worker took (they died, or could not all be started): here.
    for (size_t at = taken; at < count; ++at) outcomes[order[at]] = job(order[at]);
    return outcomes;
#endif
}

}  // namespace harness
