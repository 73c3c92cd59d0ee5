#pragma once

#include <QImage>
#include <QJsonObject>
#include <QSize>

QImage make_table_wood(QSize size);
QImage make_walnut_surface(QSize size);
QImage make_exclusive_floor(int side);
// Six heads side by side, each pointing up; description receives their pixel rectangles.
QImage make_head_atlas(QSize head, QJsonObject& description);
QJsonObject make_visual_routes();
