#pragma once

#include "platform/scene/controls/button.h"

#include <QPointer>
#include <QStringList>

class CanvasLayer;
class OptionList;

// A picker: a button showing the selected item; a press opens its list on a
// layer above everything else, and choosing an item selects it.
class OptionButton : public Button {
    Q_OBJECT

public:
    static constexpr int POPUP_LAYER = 1000;

    OptionButton();

    void add_item(const QString& text, int id = -1);
    void clear();
    int item_count() const { return int(m_items.size()); }
    QString item_text(int index) const;
    void set_item_text(int index, const QString& text);
    // An item added without an id has its index as id.
    int item_id(int index) const;
    int item_index(int id) const;
    // A disabled item shows muted in the list and cannot be chosen there; a
    // program may still select it.
    void set_item_disabled(int index, bool disabled);
    bool is_item_disabled(int index) const;

    int selected() const { return m_selected; }
    int selected_id() const { return item_id(m_selected); }
    // Selects without emitting item_selected(); -1 selects nothing.
    void select(int index);

    OptionList* list() const { return m_list; }
    CanvasLayer* popup_layer() const { return m_layer; }
    bool is_list_open() const;
    void show_list();
    void hide_list();

    void draw(Painter& painter) override;
    QSizeF minimum_size_hint() const override;

signals:
    void item_selected(int index);

protected:
    void pressed_event() override;
    QRectF text_rect() const override;
    void exit_tree() override;

private:
    struct Item {
        QString text;
        int id = -1;
        bool disabled = false;
    };

    double arrow_width() const;
    bool arrow_on_left() const;
    void choose(int index);

    QList<Item> m_items;
    int m_selected = -1;
    CanvasLayer* m_layer = nullptr;
    OptionList* m_list = nullptr;
    QPointer<Control> m_focus_before;
};
