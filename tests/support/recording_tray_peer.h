// Records the balloons a tray icon shows.
#pragma once

#include <string>
#include <vector>

#include "platform/gui/ext_ctrls.h"
#include "platform/gui/peer_calls.h"

namespace dormivo::test {

// Stands in as the icon's peer for as long as it lives, so the icon must outlive it. Changes of
// visibility and hint leave no record.
class RecordingTrayPeer : public gui::TrayIconPeerCalls {
public:
    struct Balloon {
        std::string title;
        std::string text;
        int timeout = 0;
        gui::TBalloonFlags flags = gui::TBalloonFlags::bfNone;
        bool operator==(const Balloon&) const = default;
    };

    explicit RecordingTrayPeer(gui::TTrayIcon& icon) : icon_(icon) { icon.SetPeer(this); }
    // Unhooks itself so that the icon is not left with a pointer to a destroyed peer.
    ~RecordingTrayPeer() override { icon_.SetPeer(nullptr); }

    std::vector<Balloon> balloons;

private:
    void ApplyVisible() override {}
    void ApplyHint() override {}
    // Copies the icon's values at this moment, so later changes to the icon leave earlier entries
    // as they were.
    void ShowBalloon() override {
        balloons.push_back({icon_.ShownBalloonTitle(), icon_.ShownBalloonHint(),
                            icon_.BalloonTimeout(), icon_.BalloonFlags()});
    }

private:
    gui::TTrayIcon& icon_;
};

}  // namespace dormivo::test
