#pragma once

#include "engine/scene/ObjectHandle.h"
#include "ui/ScrollableMenu.h"

// The family screen, a full-screen menu opened from the farmhouse: the living-room picture in the
// left column and one card per hero (daughter, dad, mom) in the right one. Its exit button asks
// the menu factory to close it.
class MenuFamily : public ScrollableMenu {
public:
    // The picture panel and the three hero panels.
    void InitComponents() override;
    // The columns stop where they are.
    void ResetScrollPosition() override;

    engine::ObjectHandle imagePanel;
};
