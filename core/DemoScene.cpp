#include "core/DemoScene.h"

namespace quorbel {

void BuildDemoScene() {}

} // namespace quorbel
