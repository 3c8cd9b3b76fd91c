#include "platform/FontPreload.h"

#include <system_error>

#if defined(__unix__) && !defined(__APPLE__)
#include <dlfcn.h>
#define QUILLON_HAS_DLSYM 1
#endif

namespace quillon::platform {

namespace {

using FcInitFunction = int (*)();

// The reading under way. Made, awaited and ended on the interface thread
// alone, so it needs no lock.
FontPreload *live = nullptr;

// Looked up in the libraries already loaded, not linked: the toolkit brings
// fontconfig in where it uses it, and this must not bring it in elsewhere.
FcInitFunction fontconfigInit()
{
#ifdef QUILLON_HAS_DLSYM
    return reinterpret_cast<FcInitFunction>(dlsym(RTLD_DEFAULT, "FcInit"));
#else
    return nullptr;
#endif
}

} // namespace

FontPreload::FontPreload()
{
    const FcInitFunction init = fontconfigInit();
    if (!init)
        return;
    try {
        m_thread = std::thread([init] { init(); });
        m_started = true;
    } catch (const std::system_error &) {
        return; // no thread to spare: the first text box reads it as before
    }
    live = this;
}

FontPreload::~FontPreload()
{
    if (live == this)
        live = nullptr;
    wait();
}

void FontPreload::awaitReading()
{
    if (live)
        live->wait();
}

void FontPreload::wait()
{
    if (m_thread.joinable())
        m_thread.join();
}

} // namespace quillon::platform
