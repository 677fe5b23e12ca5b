#pragma once
#include "gui/Control.h"

#include <string>

namespace kvb::gui {

// An unsorted single-selection list.
class ListBox : public Control {
public:
    ListBox(Control& parent, std::string name, Rect bounds, int tabOrder, int itemHeight);
    Event OnClick;            // the selection changed by mouse or keyboard
    KeyPressEvent OnKeyPress; // a character key while the list has the focus

    void Clear();
    void Add(const std::string& item);
    int Count() const;
    std::string Item(int index) const; // throws std::out_of_range outside 0..Count-1
    int ItemIndex() const;             // -1 when nothing is selected
    void SetItemIndex(int index);

protected:
    void HandleNotification(unsigned code) override;
    bool HandleMessage(unsigned message, std::uintptr_t wParam, std::intptr_t lParam,
                       std::intptr_t& result) override;
    void ApplyDpi() override;

private:
    int itemHeight_;
};

} // namespace kvb::gui
