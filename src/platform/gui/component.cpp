#include "platform/gui/component.h"

#include <algorithm>

#include "platform/gui/application.h"
#include "platform/gui/forms.h"

namespace dormivo::gui {

namespace {
template <typename T>
void Erase(std::vector<T*>& list, const T* item) {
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
    if (owner_) Erase(owner_->components_, this);
}

void TComponent::NotifyChanged(std::string_view property) const {
    if (peer_) peer_->Changed(property);
}

void TComponent::NotifyPerform(std::string_view action) const {
    if (peer_) peer_->Perform(action);
}

void TComponent::RaiseEvent(const TNotifyEvent& handler) {
    if (!handler) return;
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
    const TControl* control = this;
    while (control->parent_) control = control->parent_;
    return dynamic_cast<TForm*>(const_cast<TControl*>(control));
}

void TControl::SetCaption(const std::string& value) {
    if (caption_ == value) return;
    caption_ = value;
    NotifyChanged("Caption");
}

void TControl::SetHint(const std::string& value) {
    if (hint_ == value) return;
    hint_ = value;
    NotifyChanged("Hint");
}

void TControl::SetVisible(bool value) {
    if (visible_ == value) return;
    visible_ = value;
    NotifyChanged("Visible");
}

void TControl::SetEnabled(bool value) {
    if (enabled_ == value) return;
    enabled_ = value;
    NotifyChanged("Enabled");
}

void TControl::SetBounds(int left, int top, int width, int height) {
    const TBounds value{left, top, width, height};
    if (bounds_ == value) return;
    bounds_ = value;
    NotifyChanged("Bounds");
}

void TControl::SetFont(const TFont& value) {
    parentFont_ = false;
    if (font_ == value) return;
    font_ = value;
    NotifyChanged("Font");
}

const TFont& TControl::ShownFont() const {
    const TControl* control = this;
    while (control->parentFont_ && control->parent_) control = control->parent_;
    return control->font_;
}

bool TWinControl::Focused() const {
    const TForm* form = ParentForm();
    return form && form->ActiveControl() == this;
}

void TWinControl::SetFocus() {
    if (TForm* form = ParentForm()) form->FocusControl(this);
}

}  // namespace dormivo::gui
