#ifndef MVDATASETCDPSLAYER_H
#define MVDATASETCDPSLAYER_H

#include <hubdatasetpointslayer.h>
#include <palette.h>

class MVDatasetCdpsSettings;
class MVObjectSettings;

// The map layer of a dataset's CDPs: each point with the record's symbol in the palette's colour
// at the point's value (word 0) within the values' range over the whole file. The range is
// taken once in the layer's life; while it is missing or empty nothing is drawn.
class MVDatasetCdpsLayer : public HubDatasetPointsLayer
{
public:
    MVDatasetCdpsLayer(MVObjectSettings *commonSettings, MVDatasetCdpsSettings *settings);

    // Reads every value of the file while the range is still missing.
    void updateRange();
    // The missing value -1e6 until a range was taken from a file with points.
    double minimum() const { return m_minimum; }
    double maximum() const { return m_maximum; }
    // Whether no range was taken: no file, or one without points.
    bool isEmpty() const;
    // Whether the range can place values: taken, and not a single value.
    bool hasRange() const;

    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option,
               QWidget *widget = nullptr) override;

protected:
    QColor colorOf(double value) const override;
    QPixmap pictureOf(const QColor &color) const override;

private:
    MVObjectSettings *m_commonSettings;
    MVDatasetCdpsSettings *m_settings;
    double m_minimum;
    double m_maximum;
    // What the current paint draws with.
    Palette m_palette;
    double m_scale = 0.0;
    int m_pixels = 0;
};

#endif // MVDATASETCDPSLAYER_H
