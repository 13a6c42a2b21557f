// A modal window that shows one picture from the resources until it is clicked.
#pragma once

#include <Window.h>

class ImageAlert : public BWindow
{
public:
    // name and type select the picture resource, e.g. 'JPEG' "QuadrelYouWin.jpg".
    ImageAlert(const char* name, int32 type);
    ~ImageAlert() override;
};
