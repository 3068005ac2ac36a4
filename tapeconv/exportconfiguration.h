#ifndef TAPECONV_EXPORTCONFIGURATION_H
#define TAPECONV_EXPORTCONFIGURATION_H

#include "abstractconfiguration.h"

namespace tapeconv {

class ExportElement;

// An output layout (".segwr"): which values go where in the SEG-Y trace header.
class ExportConfiguration : public AbstractConfiguration
{
public:
    // Builds an empty output layout and reads path into it.
    explicit ExportConfiguration(const QString &path = QString());

    QString interpretation(const QString &id, int value) const override;
    bool read(const QString &path) override;
    bool write(const QString &path) override;

protected:
    bool acceptsKind(int type) const override;

private:
    static ExportElement *readElement(const QXmlStreamAttributes &attributes);
    void writeElement(QXmlStreamWriter &writer, const QString &id) const;
};

} // namespace tapeconv

#endif // TAPECONV_EXPORTCONFIGURATION_H
