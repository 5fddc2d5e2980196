#include "engine/scene/plain_json.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

namespace engine {

namespace {

using nlohmann::json;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Recursive descent over the text; every step returns false at the first thing it does not take.
class PlainReader {
public:
    PlainReader(std::string_view text, int maxDepth)
        : p_(text.data()), end_(text.data() + text.size()), depthLeft_(maxDepth) {}

    bool Document(json& out) {
        SkipSpace();
        if (!Value(out)) return false;
        SkipSpace();
        return p_ == end_;  // nothing after the value
    }

private:
    // JSON's four whitespace characters, as the full parser skips them.
    void SkipSpace() {
        while (p_ != end_ && (*p_ == ' ' || *p_ == '\n' || *p_ == '\r' || *p_ == '\t')) ++p_;
    }
    bool At(char c) const { return p_ != end_ && *p_ == c; }

    bool Value(json& out) {
        if (p_ == end_) return false;
        switch (*p_) {
            case '{':
            case '[': {
                if (depthLeft_ == 0) return false;  // nested too deep: no recursion past it
                --depthLeft_;
                bool read = *p_ == '{' ? Object(out) : Array(out);
                ++depthLeft_;
                return read;
            }
            case '"': {
                std::string s;
                if (!String(s)) return false;
                out = std::move(s);
                return true;
            }
            case 't':
                return Word("true") && (out = true, true);
            case 'f':
                return Word("false") && (out = false, true);
            case 'n':
                return Word("null") && (out = nullptr, true);
            default:
                return Number(out);
        }
    }

    bool Word(std::string_view word) {
        if (static_cast<size_t>(end_ - p_) < word.size() ||
            std::string_view(p_, word.size()) != word)
            return false;
        p_ += word.size();
        return true;
    }

    bool Object(json& out) {
        ++p_;
        out = json::object();
        auto& members = out.get_ref<json::object_t&>();
        SkipSpace();
        if (At('}')) {
            ++p_;
            return true;
        }
        for (;;) {
            std::string key;
            if (!At('"') || !String(key)) return false;
            SkipSpace();
            if (!At(':')) return false;
            ++p_;
            SkipSpace();
            auto [at, added] = members.try_emplace(std::move(key));
            if (!added || !Value(at->second)) return false;  // a repeated key: the full parser's
            SkipSpace();
            if (At('}')) {
                ++p_;
                return true;
            }
            if (!At(',')) return false;
            ++p_;
            SkipSpace();
        }
    }

    bool Array(json& out) {
        ++p_;
        out = json::array();
        auto& items = out.get_ref<json::array_t&>();
        SkipSpace();
        if (At(']')) {
            ++p_;
            return true;
        }
        for (;;) {
            items.emplace_back();
            if (!Value(items.back())) return false;
            SkipSpace();
            if (At(']')) {
                ++p_;
                return true;
            }
            if (!At(',')) return false;
            ++p_;
            SkipSpace();
        }
    }

    // ASCII with the short escapes; a \u escape, a control character or a byte past ASCII (which
    // the full parser checks as UTF-8) is left to the full parser.
    bool String(std::string& out) {
        ++p_;  // the opening quote
        const char* start = p_;
        while (p_ != end_) {
            const auto c = static_cast<unsigned char>(*p_);
            if (c == '"') {
                out.assign(start, p_);
                ++p_;
                return true;
            }
            if (c == '\\' || c < 0x20 || c >= 0x80) break;
            ++p_;
        }
        out.assign(start, p_);  // the plain run; escapes from here on
        while (p_ != end_) {
            const auto c = static_cast<unsigned char>(*p_++);
            if (c == '"') return true;
            if (c < 0x20 || c >= 0x80) return false;
            if (c != '\\') {
                out += static_cast<char>(c);
                continue;
            }
            if (p_ == end_) return false;
            switch (*p_++) {
                case '"':
                    out += '"';
                    break;
                case '\\':
                    out += '\\';
                    break;
                case '/':
                    out += '/';
                    break;
                case 'b':
                    out += '\b';
                    break;
                case 'f':
                    out += '\f';
                    break;
                case 'n':
                    out += '\n';
                    break;
                case 'r':
                    out += '\r';
                    break;
                case 't':
                    out += '\t';
                    break;
                default:
                    return false;
            }
        }
        return false;
    }

    // JSON's number grammar; the value's type as the full parser gives it: a whole number with
    // a sign is signed, one without unsigned, one with a point or an exponent a double.
    bool Number(json& out) {
        const char* start = p_;
        const bool negative = At('-');
        if (negative) ++p_;
        const char* digits = p_;
        if (p_ == end_ || !IsDigit(*p_)) return false;
        if (*p_ == '0')
            ++p_;  // no leading zeros
        else
            while (p_ != end_ && IsDigit(*p_)) ++p_;
        const size_t whole = static_cast<size_t>(p_ - digits);
        bool decimal = false;
        if (At('.')) {
            decimal = true;
            ++p_;
            if (p_ == end_ || !IsDigit(*p_)) return false;
            while (p_ != end_ && IsDigit(*p_)) ++p_;
        }
        if (At('e') || At('E')) {
            decimal = true;
            ++p_;
            if (At('+') || At('-')) ++p_;
            if (p_ == end_ || !IsDigit(*p_)) return false;
            while (p_ != end_ && IsDigit(*p_)) ++p_;
        }
        if (!decimal) {
            if (whole > 18) return false;  // the full parser decides what does not fit
            uint64_t v = 0;
            for (const char* d = digits; d != p_; ++d) v = v * 10 + static_cast<uint64_t>(*d - '0');
            if (negative)
                out = static_cast<json::number_integer_t>(-static_cast<int64_t>(v));
            else
                out = static_cast<json::number_unsigned_t>(v);
            return true;
        }
        // strtod of the token, as the full parser reads it; where the decimal point is not '.'
        // (another C locale) strtod stops short and the full parser, which allows for it, reads it.
        char token[64];
        const size_t n = static_cast<size_t>(p_ - start);
        if (n >= sizeof token) return false;
        std::memcpy(token, start, n);
        token[n] = '\0';
        char* stop = nullptr;
        const double v = std::strtod(token, &stop);
        if (stop != token + n || !std::isfinite(v)) return false;  // an overflow is refused there
        out = static_cast<json::number_float_t>(v);
        return true;
    }

    const char* p_;
    const char* end_;
    int depthLeft_;  // objects and arrays that may still open inside the one being read
};

}  // namespace

bool ReadPlainJson(std::string_view text, int maxDepth, json& out) {
    return PlainReader(text, maxDepth).Document(out);
}

}  // namespace engine
