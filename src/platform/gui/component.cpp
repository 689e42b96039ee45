/*
 * Keeps the tree of components and reports its changes. Each component can stand in two lists, its
 * owner's and its parent's; constructors enter it and destructors take it out. Property setters
 * return early when the value is unchanged, otherwise store it first and then notify, so a peer
 * that reads back sees the new value. Changes to the tab order go to the form instead, and event
 * handlers run through the application's Dispatch.
 */
#include "platform/gui/component.h"

#include <algorithm>

#include "platform/gui/application.h"
#include "platform/gui/forms.h"
#include "platform/gui/std_ctrls.h"

namespace dormivo::gui {

namespace {
template <typename T>
void Erase(std::vector<T*>& list, const T* item) {
    // Keeps the order of the remaining items, which Components() and TabSequence() rely on; an
    // item not in the list changes nothing.
    list.erase(std::remove(list.begin(), list.end(), item), list.end());
}
}  // namespace

TComponent::TComponent(TApplication& application, TComponent* owner, std::string name)
    : application_(application), owner_(owner), name_(std::move(name)) {
    if (owner_) owner_->components_.push_back(this);
}

TComponent::TComponent(TComponent& owner, std::string name)
    : TComponent(owner.Application(), &owner, std::move(name)) {}

TComponent::~TComponent() {
    // Owned components are not deleted here. They must go before their owner, because their own
    // destructors reach into its list.
    if (owner_) Erase(owner_->components_, this);
}

void TComponent::NotifyChanged(Property property) const {
    if (peer_) peer_->Changed(property);
}

void TComponent::NotifyPerform(Action action) const {
    if (peer_) peer_->Perform(action);
}

void TComponent::RaiseEvent(const TNotifyEvent& handler) {
    if (!handler) return;
    // Capturing by reference is fine because Dispatch runs the handler before it returns.
    application_.Dispatch([&] { handler(this); });
}

TControl::TControl(TApplication& application, TComponent* owner, std::string name,
                   TWinControl* parent)
    : TComponent(application, owner, std::move(name)), parent_(parent) {
    if (parent_) parent_->controls_.push_back(this);
}

TControl::TControl(TComponent& owner, std::string name, TWinControl* parent)
    : TControl(owner.Application(), &owner, std::move(name), parent) {}

TControl::~TControl() {
    if (parent_) Erase(parent_->controls_, static_cast<TControl*>(this));
}

TForm* TControl::ParentForm() const {
    // Climbs to the topmost control. A form without a parent finds itself; a control whose top is
    // not a form gets null.
    const TControl* control = this;
    while (control->parent_) control = control->parent_;
    return dynamic_cast<TForm*>(const_cast<TControl*>(control));
}

void TControl::SetCaption(const std::string& value) {
    if (caption_ == value) return;
    caption_ = value;
    NotifyChanged(Property::Caption);
    // Controls named by this caption build their name on request, so their peers must be told to
    // ask again.
    for (TWinControl* named : names_) named->NotifyChanged(Property::AccessibleName);
}

void TControl::SetHint(const std::string& value) {
    if (hint_ == value) return;
    hint_ = value;
    NotifyChanged(Property::Hint);
}

void TControl::SetVisible(bool value) {
    if (visible_ == value) return;
    visible_ = value;
    NotifyChanged(Property::Visible);
    AnnounceTabSequence();
}

void TControl::SetEnabled(bool value) {
    if (enabled_ == value) return;
    enabled_ = value;
    NotifyChanged(Property::Enabled);
}

void TControl::SetBounds(int left, int top, int width, int height) {
    const TBounds value{left, top, width, height};
    if (bounds_ == value) return;
    bounds_ = value;
    NotifyChanged(Property::Bounds);
}

void TControl::SetFont(const TFont& value) {
    // Cleared before the comparison, so that even setting an equal font makes the control use its
    // own from then on.
    parentFont_ = false;
    if (font_ == value) return;
    font_ = value;
    NotifyChanged(Property::Font);
}

void TControl::AnnounceTabSequence() const {
    // Only controls that take the focus are in the sequence; a form's own
    // showing changes nothing in it.
    if (!parent_ || !dynamic_cast<const TWinControl*>(this)) return;
    if (TForm* form = ParentForm()) form->TabSequenceChanged();
}

const TFont& TControl::ShownFont() const {
    // Stops at the first control with a font of its own, or at the top, whose font counts even if
    // its parentFont_ is set.
    const TControl* control = this;
    while (control->parentFont_ && control->parent_) control = control->parent_;
    return control->font_;
}

void TWinControl::SetTabOrder(int value) {
    if (tabOrder_ == value) return;
    tabOrder_ = value;
    // The form's peer orders the whole sequence; no control peer keeps its own.
    AnnounceTabSequence();
}

void TWinControl::SetTabStop(bool value) {
    if (tabStop_ == value) return;
    tabStop_ = value;
    AnnounceTabSequence();
}

std::vector<TWinControl*> TWinControl::TabSequence() const {
    // Children by tab order, ties (and the default) in creation order.
    std::vector<std::pair<int, TWinControl*>> children;
    for (TControl* control : controls_) {
        // A hidden child drops out with everything inside it. Without a tab order, a child gets
        // the number of children collected so far: orders -1, -1, 0 become 0, 1, 0, and the stable
        // sort visits the first, the third, then the second.
        if (auto* child = dynamic_cast<TWinControl*>(control); child && child->Visible())
            children.emplace_back(child->tabOrder_ >= 0 ? child->tabOrder_ : int(children.size()),
                                  child);
    }
    std::stable_sort(children.begin(), children.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });

    const TRadioButton* groupStop = nullptr;
    for (const auto& [order, child] : children) {
        auto* radio = dynamic_cast<const TRadioButton*>(child);
        // A radio button that is no tab stop cannot stand for the group, even when checked.
        if (!radio || !child->tabStop_) continue;
        // The first candidate holds the place until a checked one replaces it.
        if (!groupStop) groupStop = radio;
        if (radio->Checked()) {
            groupStop = radio;
            break;
        }
    }
    std::vector<TWinControl*> sequence;
    for (const auto& [order, child] : children) {
        if (auto* radio = dynamic_cast<const TRadioButton*>(child); radio && radio != groupStop)
            continue;
        // A container that is no tab stop is left out itself, but its children are still visited.
        if (child->tabStop_) sequence.push_back(child);
        const std::vector<TWinControl*> inner = child->TabSequence();
        sequence.insert(sequence.end(), inner.begin(), inner.end());
    }
    return sequence;
}

bool TWinControl::Focused() const {
    const TForm* form = ParentForm();
    return form && form->ActiveControl() == this;
}

void TWinControl::SetFocus() {
    if (TForm* form = ParentForm()) form->FocusControl(this);
}

void TWinControl::SetNamedBy(std::vector<TControl*> labels) {
    namedBy_ = std::move(labels);
    // Links back from each label, so that its SetCaption can reach this control. The labels must
    // not be null.
    for (TControl* label : namedBy_) label->names_.push_back(this);
    NotifyChanged(Property::AccessibleName);
}

std::string TWinControl::AccessibleName() const {
    std::string name;
    // Captions are joined without a separator, so any space between them must be part of a
    // caption.
    for (const TControl* label : namedBy_) name += label->Caption();
    return name;
}

}  // namespace dormivo::gui
