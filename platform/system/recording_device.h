/*
 * Replaces the real device with plain public fields, which a test sets before the code under test
 * runs and inspects afterwards. Once passed to Device::set_current(), the object must outlive its
 * use there, because only its pointer is kept.
 */
#pragma once

#include "platform/system/device.h"

#include <QList>

// A device for tests: every service answers from fields and records what it was asked.
class RecordingDevice : public Device {
public:
    bool android = false;
    bool editor = false;
    QStringList arguments;
    QString clipboard_text;
    QList<QUrl> opened;
    bool full_screen = false;
    double keyboard = 0.0;
    int keyboard_shows = 0;
    int keyboard_hides = 0;
    int input_method_resets = 0;
    QList<int> quits;

    bool is_android() const override { return android; }
    bool is_editor() const override { return editor; }
    QStringList user_arguments() const override { return arguments; }
    QString clipboard() const override { return clipboard_text; }
    void set_clipboard(const QString& text) override { clipboard_text = text; }
    bool open_address(const QUrl& address) override
    {
        // Uses the same filter as the system device, so a refused address returns false and never
        // appears in opened.
        if (!is_openable_address(address))
            return false;
        opened << address;
        return true;
    }
    bool is_full_screen() const override { return full_screen; }
    void set_full_screen(bool full) override { full_screen = full; }
    double keyboard_height() const override { return keyboard; }
    // Only counts the request; a test wanting a visible keyboard sets its height in keyboard
    // itself, and hide_keyboard() brings that back to 0.
    void show_keyboard() override { ++keyboard_shows; }
    void hide_keyboard() override
    {
        ++keyboard_hides;
        keyboard = 0.0;
    }
    void reset_input_method() override { ++input_method_resets; }
    void quit(int code) override { quits << code; }
    void set_window(QWindow*) override { }
};
