#pragma once

namespace quillon {

struct AppContext;

// Sets every caption of the menus and dialogs in ctx.state.languageCode.
void relabelInterface(AppContext &ctx);

} // namespace quillon
