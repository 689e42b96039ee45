#include "platform/gui/qt/qt_menu_peers.h"

#include <QActionGroup>
#include <QMenu>
#include <QTimer>

#include "platform/gui/peer_calls.h"
#include "platform/gui/qt/qt_text.h"

namespace dormivo::gui::qt {

// One menu item: its action shows caption, check mark, visibility and
// enabled state. A mark shows only while the item is checked, as with the
// platform's own menus; radio items draw theirs as a dot.
class MenuPeers::ItemPeer : public MenuItemPeerCalls {
public:
    ItemPeer(MenuPeers& menus, TMenuItem& item, QAction* action)
        : menus_(menus), item_(item), action_(action) {
        item_.SetPeer(this);
        QObject::connect(action_, &QAction::triggered, action_, [this] {
            item_.Click();
            ApplyMark();  // Qt toggled it; the handler decides
        });
        ApplyCaption();
        ApplyMark();
        ApplyVisible();
        ApplyEnabled();
    }
    ~ItemPeer() override {
        if (item_.Peer() == this) item_.SetPeer(nullptr);
    }

private:
    void ApplyCaption() override {
        if (!item_.IsSeparator()) action_->setText(ToQ(item_.Caption()));
    }
    void ApplyMark() override {
        // A radio item's mark is a dot, drawn for the actions of a group.
        if (item_.RadioItem() && !item_.IsSeparator() && item_.Items().empty())
            menus_.GroupFor(item_)->addAction(action_);
        else if (QActionGroup* group = action_->actionGroup())
            group->removeAction(action_);
        const QSignalBlocker block(action_);
        const bool kindChanges = action_->isCheckable() != item_.Checked();
        action_->setCheckable(item_.Checked());
        action_->setChecked(item_.Checked());
        if (kindChanges) RenewForMenuHosts();
    }
    // A tray menu exported over D-Bus (StatusNotifierItem trays) is read by
    // some hosts (LXQt's) with whether an item takes a mark fixed when they
    // first see the item: the item is put in again, in its place, so that
    // they see a new item with its mark. Afterwards: the change may come
    // from a click on this very item, still being handled.
    void RenewForMenuHosts() {
        QTimer::singleShot(0, action_, [action = action_] {
            for (QObject* object : action->associatedObjects()) {
                auto* menu = qobject_cast<QMenu*>(object);
                if (!menu) continue;
                const QList<QAction*> actions = menu->actions();
                const qsizetype at = actions.indexOf(action);
                QAction* next = at + 1 < actions.size() ? actions[at + 1] : nullptr;
                menu->removeAction(action);
                menu->insertAction(next, action);
            }
        });
    }
    void ApplyVisible() override { action_->setVisible(item_.Visible()); }
    void ApplyEnabled() override { action_->setEnabled(item_.Enabled()); }

    MenuPeers& menus_;
    TMenuItem& item_;
    QAction* action_;
};

// Opens a popup menu where the model asks.
class MenuPeers::PopupPeer : public PopupMenuPeerCalls {
public:
    PopupPeer(TPopupMenu& menu, QMenu* qmenu) : menu_(menu), qmenu_(qmenu) { menu_.SetPeer(this); }
    ~PopupPeer() override {
        if (menu_.Peer() == this) menu_.SetPeer(nullptr);
    }

private:
    void Popup() override { qmenu_->popup(QPoint(menu_.PopupPoint().X, menu_.PopupPoint().Y)); }

    TPopupMenu& menu_;
    QMenu* qmenu_;
};

MenuPeers::~MenuPeers() {
    peers_.clear();
    popups_.clear();
}

QActionGroup* MenuPeers::GroupFor(const TMenuItem& item) {
    auto& group = groups_[{item.Parent(), item.GroupIndex()}];
    if (!group) {
        group = new QActionGroup(this);
        group->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
    }
    return group;
}

void MenuPeers::AddItems(TMenuItem& parent, QWidget* into) {
    for (TMenuItem* item : parent.Items()) {
        QAction* action = nullptr;
        if (item->IsSeparator()) {
            action = new QAction(into);
            action->setSeparator(true);
        } else if (!item->Items().empty()) {
            auto* submenu = new QMenu(ToQ(item->Caption()), into);
            AddItems(*item, submenu);
            action = submenu->menuAction();
        } else {
            action = new QAction(ToQ(item->Caption()), into);
        }
        into->addAction(action);
        peers_.push_back(std::make_unique<ItemPeer>(*this, *item, action));
    }
}

void MenuPeers::BuildMenuBar(TMenu& menu, QMenuBar* bar) { AddItems(menu.Items(), bar); }

QMenu* MenuPeers::PopupFor(TPopupMenu& menu) {
    std::unique_ptr<QMenu>& built = popups_[&menu];
    if (built) return built.get();
    built = std::make_unique<QMenu>();
    QMenu* qmenu = built.get();
    AddItems(menu.Items(), qmenu);
    peers_.push_back(std::make_unique<PopupPeer>(menu, qmenu));
    return qmenu;
}

}  // namespace dormivo::gui::qt
