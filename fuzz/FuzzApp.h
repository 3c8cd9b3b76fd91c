#pragma once
// One offscreen application for the whole fuzzing run, and a way to stop with
// a report that libFuzzer keeps as a crash.

#include <QApplication>
#include <cstdio>
#include <cstdlib>

namespace quillon::fuzz {

inline void startApplication()
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "quillon-fuzz";
    static char *argv[] = {name, nullptr};
    static QApplication app(argc, argv);
}

[[noreturn]] inline void fail(const char *what)
{
    std::fprintf(stderr, "property broken: %s\n", what);
    std::abort();
}

} // namespace quillon::fuzz
