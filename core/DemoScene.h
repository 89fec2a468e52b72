#pragma once

namespace quorbel {

// Builds the demo scene that proves the window, screenshots and input.
void BuildDemoScene();

} // namespace quorbel
