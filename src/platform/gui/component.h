// The base of the component model: named components owned by a form, kept in
// creation order, each optionally shown by a native peer.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/gui/events.h"
#include "platform/gui/peer.h"
#include "platform/gui/published_properties.h"

namespace dormivo::gui {

class TApplication;
class TForm;
class TPopupMenu;

class TObject {
public:
    virtual ~TObject() = default;
    // The properties this class publishes by name; none by default.
    virtual PropertyTable Properties() const;
};

class TComponent : public TObject {
public:
    // The owner, when given, must outlive the component; a form owns what it creates.
    TComponent(TApplication& application, TComponent* owner, std::string name);
    // Owned by owner, in owner's application.
    TComponent(TComponent& owner, std::string name);
    ~TComponent() override;
    TComponent(const TComponent&) = delete;
    TComponent& operator=(const TComponent&) = delete;

    const std::string& Name() const { return name_; }
    TComponent* Owner() const { return owner_; }
    // Owned components in creation order.
    const std::vector<TComponent*>& Components() const { return components_; }
    TApplication& Application() const { return application_; }

    void SetPeer(ComponentPeer* peer) { peer_ = peer; }
    ComponentPeer* Peer() const { return peer_; }
    // The native handle of the peer (created on demand), 0 without a peer.
    std::uintptr_t Handle() const { return peer_ ? peer_->NativeHandle() : 0; }

protected:
    void NotifyChanged(Property property) const;
    void NotifyPerform(Action action) const;
    // Runs an event handler through the application, which reports what escapes.
    void RaiseEvent(const TNotifyEvent& handler);

private:
    TApplication& application_;
    TComponent* owner_ = nullptr;
    std::string name_;
    std::vector<TComponent*> components_;
    ComponentPeer* peer_ = nullptr;
};

class TWinControl;

struct TBounds {
    int Left = 0;
    int Top = 0;
    int Width = 0;
    int Height = 0;
    bool operator==(const TBounds&) const = default;
};

// Colours as 0xRRGGBB, or one of the system colours below.
enum : std::uint32_t {
    clBlack = 0x000000,
    clWindowText = 0xFF000008,
    clBtnFace = 0xFF00000F,
};

struct TFont {
    std::string Name = "Tahoma";
    // Negative: character height in pixels; positive: cell height.
    int Height = -11;
    bool Bold = false;
    std::uint32_t Color = clWindowText;
    bool operator==(const TFont&) const = default;
};

// A component with a place on a form.
class TControl : public TComponent {
public:
    TControl(TApplication& application, TComponent* owner, std::string name, TWinControl* parent);
    // Owned by owner and placed on parent (which may be null for a window).
    TControl(TComponent& owner, std::string name, TWinControl* parent);
    ~TControl() override;

    TWinControl* Parent() const { return parent_; }
    TForm* ParentForm() const;

    const std::string& Caption() const { return caption_; }
    void SetCaption(const std::string& value);
    const std::string& Hint() const { return hint_; }
    void SetHint(const std::string& value);
    bool Visible() const { return visible_; }
    void SetVisible(bool value);
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool value);
    // Position and size within the parent, in pixels.
    const TBounds& Bounds() const { return bounds_; }
    void SetBounds(int left, int top, int width, int height);
    // What the peer measures the control's texts to need; zero without a peer.
    TExtent NeededExtent() const { return Peer() ? Peer()->NeededExtent() : TExtent{}; }
    // The control's own font; with ParentFont it shows its parent's.
    const TFont& Font() const { return font_; }
    void SetFont(const TFont& value);
    bool ParentFont() const { return parentFont_; }
    // The font as an object publishing Name and Size; changes made through
    // it go through SetFont.
    TObject& FontObject();
    // The font the control shows: its own, or the nearest parent's.
    const TFont& ShownFont() const;

    // The context menu; none by default.
    TPopupMenu* PopupMenu() const { return popupMenu_; }
    void SetPopupMenu(TPopupMenu* menu) { popupMenu_ = menu; }

protected:
    // Tells the form that the Tab key's sequence may have changed.
    void AnnounceTabSequence() const;

private:
    friend class TWinControl;
    TWinControl* parent_;
    // The controls whose name for a screen reader this one's caption is part of.
    std::vector<TWinControl*> names_;
    TPopupMenu* popupMenu_ = nullptr;
    TBounds bounds_;
    TFont font_;
    std::unique_ptr<TObject> fontObject_;
    bool parentFont_ = true;
    std::string caption_;
    std::string hint_;
    bool visible_ = true;
    bool enabled_ = true;
};

// A control that can hold other controls and take the focus.
class TWinControl : public TControl {
public:
    using TControl::TControl;

    // Child controls in the order they were placed.
    const std::vector<TControl*>& Controls() const { return controls_; }

    TNotifyEvent OnEnter;
    TNotifyEvent OnExit;

    bool Focused() const;
    // Moves the focus here through the form, which runs OnExit and OnEnter.
    void SetFocus();

    // Place among its parent's controls when the user tabs; by default the
    // order of creation. A control that is no tab stop is passed over.
    int TabOrder() const { return tabOrder_; }
    void SetTabOrder(int value);
    bool TabStop() const { return tabStop_; }
    void SetTabStop(bool value);
    // The controls the Tab key visits from here on down, in order. Of the
    // radio buttons of one parent only the checked one is visited (the first
    // one when none is checked).
    std::vector<TWinControl*> TabSequence() const;

    // The controls that name this one for a screen reader, as a label names
    // the box beside it; its name is their captions, in this order, and
    // follows them when they change (a language file).
    void SetNamedBy(std::vector<TControl*> labels);
    // Empty when nothing names it: the peer then names it as it will.
    std::string AccessibleName() const;

private:
    friend class TControl;
    std::vector<TControl*> controls_;
    std::vector<TControl*> namedBy_;
    int tabOrder_ = -1;
    bool tabStop_ = true;
};

}  // namespace dormivo::gui
