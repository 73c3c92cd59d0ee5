/*
 * Runs the stored callback on each process call while the layer is visible.
 */
#include "online/account_layer.h"

void AccountLayer::process(double delta)
{
    Q_UNUSED(delta);
    if (is_visible() && m_work)
        m_work();
}
