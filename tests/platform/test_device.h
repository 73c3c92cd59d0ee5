#pragma once

#include "platform/system/device.h"

// A device the controls' tests set up as they need: a clipboard of their own
// and a switch for touch-screen behaviour. Installed for its lifetime.
class TestDevice : public Device {
public:
    TestDevice() { Device::set_current(this); }
    ~TestDevice() override { Device::set_current(nullptr); }

    bool is_android() const override { return android; }
    bool is_editor() const override { return false; }
    QStringList user_arguments() const override { return {}; }
    QString clipboard() const override { return text; }
    void set_clipboard(const QString& value) override { text = value; }
    bool open_address(const QUrl&) override { return false; }
    bool is_full_screen() const override { return false; }
    void set_full_screen(bool) override { }
    double keyboard_height() const override { return 0; }
    void show_keyboard() override { }
    void hide_keyboard() override { }
    void reset_input_method() override { ++input_method_resets; }
    void quit(int) override { }
    void set_window(QWindow*) override { }

    QString text;
    bool android = false;
    int input_method_resets = 0;
};
