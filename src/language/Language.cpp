#include "Language.h"
#include "About.h"

#include "app/AppContext.h"

namespace quillon {

void relabelInterface(AppContext &) {}
void showFirstRunAbout(AppContext &) {}

} // namespace quillon
