#include "platform/print/ReportTemplate.h"

#include "platform/core/Exception.h"
#include "platform/print/DataPipeline.h"

#include <QHash>

namespace zelta::print {

namespace {

// The words of a line; a quoted text is one word (quotes removed, "" is a quote).
QStringList words(const QString& line, bool& openQuote) {
    QStringList out;
    QString current;
    bool inQuotes = false, hasWord = false;
    for (qsizetype i = 0; i < line.size(); ++i) {
        const QChar c = line.at(i);
        if (inQuotes) {
            if (c == u'"') {
                if (i + 1 < line.size() && line.at(i + 1) == u'"') {
                    current += u'"';
                    ++i;
                } else {
                    inQuotes = false;
                }
            } else {
                current += c;
            }
        } else if (c == u'"') {
            inQuotes = true;
            hasWord = true;
        } else if (c.isSpace()) {
            if (hasWord) out << current;
            current.clear();
            hasWord = false;
        } else {
            current += c;
            hasWord = true;
        }
    }
    if (hasWord) out << current;
    openQuote = inQuotes;
    return out;
}

class Reader {
public:
    explicit Reader(const ReportTemplate::Pipelines& pipelines) {
        for (const auto& [name, p] : pipelines) pipelines_.insert(name.toUpper(), p);
    }

    std::unique_ptr<Report> read(const QString& text) {
        report_ = std::make_unique<Report>();
        const QStringList lines = text.split(u'\n');
        for (int n = 0; n < lines.size(); ++n) {
            lineNumber_ = n + 1;
            const QString line = lines.at(n).trimmed();
            if (line.isEmpty() || line.startsWith(u'#')) continue;
            bool unclosed = false;
            p_ = words(line, unclosed);
            if (unclosed) fail(QStringLiteral("aspas sem fechamento"));
            command(p_.first().toLower());
        }
        return std::move(report_);
    }

private:
    [[noreturn]] void fail(const QString& text) const {
        throw Exception(QStringLiteral("Modelo de relatório, linha %1: %2").arg(lineNumber_).arg(text));
    }
    QString word(int i) const {
        if (i >= p_.size()) fail(QStringLiteral("faltam valores em \"%1\"").arg(p_.join(u' ')));
        return p_.at(i);
    }
    double number(int i) const {
        bool ok = false;
        const double v = word(i).toDouble(&ok);
        if (!ok) fail(QStringLiteral("número inválido: %1").arg(p_.at(i)));
        return v;
    }
    QRectF rect(int i) const { return QRectF(number(i), number(i + 1), number(i + 2), number(i + 3)); }
    Band& band() const {
        if (!band_) fail(QStringLiteral("item fora de uma banda"));
        return *band_;
    }
    const DataPipeline* pipeline(const QString& name) const {
        const auto it = pipelines_.constFind(name.toUpper());
        if (it == pipelines_.constEnd()) fail(QStringLiteral("dados desconhecidos: %1").arg(name));
        return *it;
    }

    void command(const QString& c) {
        if (c == u"report") return cabecalho();
        if (c == u"data") {
            data_ = pipeline(word(1));
            report_->data = data_;
            dataName_ = word(1).toUpper();
            return;
        }
        if (c == u"group") {
            group_ = &report_->addGroup(word(1));
            return;
        }
        if (c == u"band") return newBand();
        if (c == u"label") return options(band().addLabel(word(1), rect(2), word(6)), 7);
        if (c == u"field" || c == u"memo") return field(c == u"memo");
        if (c == u"sysdata") return sysData();
        if (c == u"line") {
            ReportItem& item = band().addLine(word(1), QPointF(number(2), number(3)), QPointF(number(4), number(5)));
            return lineWidth(item, 6);
        }
        if (c == u"box") return lineWidth(band().addBox(word(1), rect(2)), 6);
        fail(QStringLiteral("comando desconhecido: %1").arg(p_.first()));
    }

    void cabecalho() {
        report_->title = word(1);
        for (int i = 2; i < p_.size(); ++i) {
            const QString o = p_.at(i).toLower();
            if (o == u"landscape") report_->landscape = true;
            else if (o == u"margins") {
                report_->marginsMm = QMarginsF(number(i + 1), number(i + 2), number(i + 3), number(i + 4));
                i += 4;
            } else fail(QStringLiteral("opção desconhecida: %1").arg(p_.at(i)));
        }
    }

    void newBand() {
        static const QHash<QString, int> kinds{{QStringLiteral("title"), 0},       {QStringLiteral("pageheader"), 1},
                                               {QStringLiteral("columnheader"), 2}, {QStringLiteral("detail"), 3},
                                               {QStringLiteral("groupheader"), 4},  {QStringLiteral("groupfooter"), 5},
                                               {QStringLiteral("summary"), 6},      {QStringLiteral("pagefooter"), 7}};
        const QString kind = word(1).toLower();
        if (!kinds.contains(kind)) fail(QStringLiteral("banda desconhecida: %1").arg(word(1)));
        Band* bands[] = {&report_->titleBand, &report_->pageHeader, &report_->columnHeader, &report_->detail,
                          nullptr, nullptr, &report_->summary, &report_->pageFooter};
        const int t = kinds.value(kind);
        if (t == 4 || t == 5) {
            if (!group_) fail(QStringLiteral("banda de grupo sem grupo"));
            band_ = t == 4 ? &group_->header : &group_->footer;
        } else {
            band_ = bands[t];
        }
        band_->height = number(2);
    }

    void field(bool memo) {
        const QString source = word(6);
        const qsizetype dot = source.indexOf(u'.');
        if (dot <= 0) fail(QStringLiteral("campo sem dados: %1 (use DADOS.CAMPO)").arg(source));
        const QString pipelineName = source.left(dot).toUpper();
        const QString fieldName = source.mid(dot + 1);
        const DataPipeline* pipe = pipeline(pipelineName);
        ReportItem* item = nullptr;
        if (pipe == data_ && pipelineName == dataName_) {
            item = memo ? &band().addMemo(word(1), rect(2), QString()) : &band().addField(word(1), rect(2), fieldName);
            item->field = fieldName;
        } else {
            item = &band().addExpression(word(1), rect(2), [pipe, fieldName](const ReportContext&) {
                return pipe->rowCount() > 0 ? pipe->text(0, fieldName) : QString();
            });
            if (memo) {
                item->wordWrap = true;
                item->stretch = true;
            }
        }
        options(*item, 7);
    }

    void sysData() {
        static const QHash<QString, SysVar> vars{{QStringLiteral("pagenumber"), SysVar::PageNumber},
                                                 {QStringLiteral("pagecount"), SysVar::PageCount},
                                                 {QStringLiteral("pagenofm"), SysVar::PageNofM},
                                                 {QStringLiteral("printdate"), SysVar::PrintDate},
                                                 {QStringLiteral("printdatetime"), SysVar::PrintDateTime},
                                                 {QStringLiteral("recordnumber"), SysVar::RecordNumber}};
        const QString v = word(6).toLower();
        if (!vars.contains(v)) fail(QStringLiteral("variável desconhecida: %1").arg(word(6)));
        int i = 7;
        QString prefix;
        static const QStringList textOptions{QStringLiteral("bold"), QStringLiteral("size"), QStringLiteral("right"),
                                             QStringLiteral("center")};
        if (i < p_.size() && !textOptions.contains(p_.at(i).toLower())) prefix = p_.at(i++);
        options(band().addSysData(word(1), rect(2), vars.value(v), prefix), i);
    }

    void options(ReportItem& item, int from) {
        for (int i = from; i < p_.size(); ++i) {
            const QString o = p_.at(i).toLower();
            if (o == u"bold") item.font.setBold(true);
            else if (o == u"size") item.font.setPointSizeF(number(++i));
            else if (o == u"right") item.alignment = Qt::AlignRight | Qt::AlignTop;
            else if (o == u"center") item.alignment = Qt::AlignHCenter | Qt::AlignTop;
            else fail(QStringLiteral("opção desconhecida: %1").arg(p_.at(i)));
        }
    }

    void lineWidth(ReportItem& item, int from) {
        if (from < p_.size()) {
            if (p_.at(from).toLower() != u"width") fail(QStringLiteral("opção desconhecida: %1").arg(p_.at(from)));
            item.penWidth = number(from + 1);
        }
    }

    QHash<QString, const DataPipeline*> pipelines_;
    std::unique_ptr<Report> report_;
    QStringList p_;
    int lineNumber_ = 0;
    Band* band_ = nullptr;
    Group* group_ = nullptr;
    const DataPipeline* data_ = nullptr;
    QString dataName_;
};

} // namespace

std::unique_ptr<Report> ReportTemplate::load(const QString& text, const Pipelines& pipelines) {
    return Reader(pipelines).read(text);
}

} // namespace zelta::print
