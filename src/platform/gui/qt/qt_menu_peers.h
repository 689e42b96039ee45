// Qt menus built from the model's menus: one action per item, kept in step
// with the item, and clicks reported back to the item.
#pragma once

#include <QMenu>
#include <QMenuBar>
#include <QObject>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "platform/gui/menus.h"

namespace dormivo::gui::qt {

class MenuPeers : public QObject {
public:
    MenuPeers() = default;
    ~MenuPeers() override;

    // Fills a menu bar with the top-level items of a main menu.
    void BuildMenuBar(TMenu& menu, QMenuBar* bar);
    // The popup menu (owned here) showing the items of a model menu, built
    // on the first request: the form's components and the tray icon ask
    // for the same one in either order.
    QMenu* PopupFor(TPopupMenu& menu);

private:
    class ItemPeer;
    class PopupPeer;
    void AddItems(TMenuItem& parent, QWidget* into);
    QActionGroup* GroupFor(const TMenuItem& item);

    std::vector<std::unique_ptr<ComponentPeer>> peers_;
    std::map<const TPopupMenu*, std::unique_ptr<QMenu>> popups_;
    std::map<std::pair<const TMenuItem*, int>, QActionGroup*> groups_;
};

}  // namespace dormivo::gui::qt
