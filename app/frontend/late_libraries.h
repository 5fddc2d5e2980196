// Libraries the front end opens by the first call to one of their functions rather than through
// the loader at launch (late_libraries.cpp, late_sdl.cpp): each function it calls is defined, with
// its header's signature, by a SEASONS_LATE line that forwards to the library's own.
#pragma once

namespace frontend {

// A library that cannot be opened ends the process, as the loader would have at launch (and
// with its status): the window cannot draw without it. Its functions are bound when first called,
// as the loader binds them (binding all of them and their libraries' at once takes a third longer).
void* Open(const char* file);
// One function of an opened library; one that is missing ends the process likewise.
void* Find(void* library, const char* name);

}  // namespace frontend

// One function of `library` (a function of namespace frontend giving the library's handle): its
// type is the one its header gives, so a definition that differs from the header does not compile.
#define SEASONS_LATE(library, result, name, params, args)                                  \
    extern "C" result name params {                                                        \
        static const auto f =                                                              \
            reinterpret_cast<decltype(&name)>(frontend::Find(frontend::library(), #name)); \
        return f args;                                                                     \
    }
