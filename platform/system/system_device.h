/*
 * Implements Device on top of Qt, with the window as its only state; the full-screen calls need
 * one, the other services do not.
 */
#pragma once

#include "platform/system/device.h"

#include <QPointer>
#include <QWindow>

// The device the app runs on, through Qt.
class SystemDevice : public Device {
public:
    bool is_android() const override;
    bool is_editor() const override;
    QStringList user_arguments() const override;
    QString clipboard() const override;
    void set_clipboard(const QString& text) override;
    bool open_address(const QUrl& address) override;
    bool is_full_screen() const override;
    void set_full_screen(bool full) override;
    double keyboard_height() const override;
    void show_keyboard() override;
    void hide_keyboard() override;
    void reset_input_method() override;
    void quit(int code) override;
    void set_window(QWindow* window) override { window_ = window; }

private:
    // Not owned. QPointer becomes null when the window is destroyed, so a later full-screen call
    // finds no window.
    QPointer<QWindow> window_;
};
