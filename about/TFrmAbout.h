/*
 * Each click handler hands an address, or the manual's path, to the host's shell, while one pair
 * of hover handlers switches the cursor for all four links.
 */
#pragma once
// The About box: credits, two pictures, a short description and four links.
#include "gui/ControlTable.h"
#include "gui/Form.h"
#include "gui/Image.h"
#include "gui/Label.h"
#include "gui/Memo.h"
#include "host/Host.h"

namespace kvb {

class TFrmAbout : public gui::Form {
public:
    explicit TFrmAbout(Host& host);

    void Image1Click();
    void Label2Click();
    void Label3Click();
    void Label4Click();
    void Label2MouseEnter();
    void Label2MouseLeave();

private:
    void OpenAddress(const char* address);

    Host& host_;
    // Must stay declared before the references below: members initialise in declaration order, and
    // each reference is looked up in this set.
    gui::ControlSet controls_;

public:
    gui::Label& Label1;
    gui::Image& Image1;
    gui::Memo& Memo1;
    gui::Image& Image2;
    gui::Label& Label4;
    gui::Label& Label2;
    gui::Label& Label6;
    gui::Label& Label3;
};

} // namespace kvb
