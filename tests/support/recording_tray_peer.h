// Records the balloons a tray icon shows.
#pragma once

#include <string>
#include <vector>

#include "platform/gui/ext_ctrls.h"

namespace dormivo::test {

class RecordingTrayPeer : public gui::ComponentPeer {
public:
    struct Balloon {
        std::string title;
        std::string text;
        int timeout = 0;
        gui::TBalloonFlags flags = gui::TBalloonFlags::bfNone;
        bool operator==(const Balloon&) const = default;
    };

    explicit RecordingTrayPeer(gui::TTrayIcon& icon) : icon_(icon) { icon.SetPeer(this); }
    ~RecordingTrayPeer() override { icon_.SetPeer(nullptr); }

    std::vector<Balloon> balloons;

    void Changed(std::string_view) override {}
    void Perform(std::string_view action) override {
        if (action == "ShowBalloonHint")
            balloons.push_back({icon_.ShownBalloonTitle(), icon_.ShownBalloonHint(),
                                icon_.BalloonTimeout(), icon_.BalloonFlags()});
    }

private:
    gui::TTrayIcon& icon_;
};

}  // namespace dormivo::test
