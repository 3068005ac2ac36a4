#ifndef TAPECONV_PARSECONFIGURATION_H
#define TAPECONV_PARSECONFIGURATION_H

#include "abstractconfiguration.h"

#include <QHash>

namespace tapeconv {

// An input layout (".segrd"): where the fields of SEG-D or SEG-Y headers lie, with
// explanatory texts for their values.
class ParseConfiguration : public AbstractConfiguration
{
public:
    // Builds an empty input layout and reads path into it.
    explicit ParseConfiguration(const QString &path = QString());

    QString interpretation(const QString &id, int value) const override;
    bool read(const QString &path) override;
    bool write(const QString &path) override;

    // The id of the element that element extends, or empty text.
    QString extensionOfId(const ConfigurationElement *element) const;
    int interpretationCount() const { return m_interpretations.size(); }

protected:
    bool acceptsKind(int type) const override;

private:
    ConfigurationElement *readElement(const QXmlStreamAttributes &attributes) const;
    void readInterpretations(QXmlStreamReader &reader);
    void writeElement(QXmlStreamWriter &writer, const QString &id) const;
    void breakLinkCycles();

    QHash<QString, QString> m_interpretations;
};

} // namespace tapeconv

#endif // TAPECONV_PARSECONFIGURATION_H
