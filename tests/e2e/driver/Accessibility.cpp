#include "tests/e2e/driver/Accessibility.h"

#include <oleacc.h>

#include <memory>

namespace kvb::e2e {

namespace {

// Given as a value: Wine's oleacc answers only when the interface is named by the GUID itself.
constexpr IID AccessibleIid = {
    0x618736E0, 0x3C3D, 0x11CF, {0x81, 0x0C, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71}};

class Apartment {
public:
    Apartment() : result_(::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)) {}
    ~Apartment() {
        if (SUCCEEDED(result_)) {
            ::CoUninitialize();
        }
    }
    Apartment(const Apartment&) = delete;
    Apartment& operator=(const Apartment&) = delete;

private:
    HRESULT result_;
};

struct Released {
    void operator()(IUnknown* object) const { object->Release(); }
};

} // namespace

std::optional<AccessibleInfo> AccessibleOf(HWND window) {
    const Apartment apartment;
    IAccessible* raw = nullptr;
    if (FAILED(::AccessibleObjectFromWindow(window, static_cast<DWORD>(OBJID_CLIENT), AccessibleIid,
                                            reinterpret_cast<void**>(&raw))) ||
        !raw) {
        return std::nullopt;
    }
    const std::unique_ptr<IAccessible, Released> object(raw);
    VARIANT self;
    ::VariantInit(&self);
    self.vt = VT_I4;
    self.lVal = CHILDID_SELF;
    BSTR name = nullptr;
    if (object->get_accName(self, &name) != S_OK || !name) {
        return std::nullopt;
    }
    AccessibleInfo info{std::wstring(name, ::SysStringLen(name))};
    ::SysFreeString(name);
    VARIANT role;
    ::VariantInit(&role);
    if (object->get_accRole(self, &role) == S_OK && role.vt == VT_I4) {
        info.role = role.lVal;
    }
    ::VariantClear(&role);
    return info;
}

} // namespace kvb::e2e
