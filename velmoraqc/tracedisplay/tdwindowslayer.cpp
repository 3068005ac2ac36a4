#include "tdwindowslayer.h"

namespace {
constexpr qreal WindowsZValue = 20;
}

TDWindowsLayer::TDWindowsLayer()
    : GraphicsLayer(nullptr, QGraphicsItem::UserType)
{
    setFlags(QGraphicsItem::ItemIsSelectable | QGraphicsItem::ItemClipsToShape);
    setSelected(false);
    setZValue(WindowsZValue);
}

TDWindowsLayer::~TDWindowsLayer() = default;
