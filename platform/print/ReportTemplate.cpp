#include "platform/print/ReportTemplate.h"

#include "platform/core/Exception.h"
#include "platform/print/DataPipeline.h"

#include <QHash>

namespace zelta::print {

namespace {

// The words of a line; a quoted text is one word (quotes removed, "" is a quote).
QStringList palavras(const QString& linha, bool& aspasAbertas) {
    QStringList saida;
    QString atual;
    bool entre = false, temPalavra = false;
    for (qsizetype i = 0; i < linha.size(); ++i) {
        const QChar c = linha.at(i);
        if (entre) {
            if (c == u'"') {
                if (i + 1 < linha.size() && linha.at(i + 1) == u'"') {
                    atual += u'"';
                    ++i;
                } else {
                    entre = false;
                }
            } else {
                atual += c;
            }
        } else if (c == u'"') {
            entre = true;
            temPalavra = true;
        } else if (c.isSpace()) {
            if (temPalavra) saida << atual;
            atual.clear();
            temPalavra = false;
        } else {
            atual += c;
            temPalavra = true;
        }
    }
    if (temPalavra) saida << atual;
    aspasAbertas = entre;
    return saida;
}

class Leitor {
public:
    explicit Leitor(const ReportTemplate::Pipelines& pipelines) {
        for (const auto& [nome, p] : pipelines) pipelines_.insert(nome.toUpper(), p);
    }

    std::unique_ptr<Report> le(const QString& texto) {
        relatorio_ = std::make_unique<Report>();
        const QStringList linhas = texto.split(u'\n');
        for (int n = 0; n < linhas.size(); ++n) {
            numero_ = n + 1;
            const QString linha = linhas.at(n).trimmed();
            if (linha.isEmpty() || linha.startsWith(u'#')) continue;
            bool aberta = false;
            p_ = palavras(linha, aberta);
            if (aberta) erro(QStringLiteral("aspas sem fechamento"));
            comando(p_.first().toLower());
        }
        return std::move(relatorio_);
    }

private:
    [[noreturn]] void erro(const QString& texto) const {
        throw Exception(QStringLiteral("Modelo de relatório, linha %1: %2").arg(numero_).arg(texto));
    }
    QString palavra(int i) const {
        if (i >= p_.size()) erro(QStringLiteral("faltam valores em \"%1\"").arg(p_.join(u' ')));
        return p_.at(i);
    }
    double numero(int i) const {
        bool ok = false;
        const double v = palavra(i).toDouble(&ok);
        if (!ok) erro(QStringLiteral("número inválido: %1").arg(p_.at(i)));
        return v;
    }
    QRectF retangulo(int i) const { return QRectF(numero(i), numero(i + 1), numero(i + 2), numero(i + 3)); }
    Band& banda() const {
        if (!banda_) erro(QStringLiteral("item fora de uma banda"));
        return *banda_;
    }
    const DataPipeline* pipeline(const QString& nome) const {
        const auto it = pipelines_.constFind(nome.toUpper());
        if (it == pipelines_.constEnd()) erro(QStringLiteral("dados desconhecidos: %1").arg(nome));
        return *it;
    }

    void comando(const QString& c) {
        if (c == u"report") return cabecalho();
        if (c == u"data") {
            dados_ = pipeline(palavra(1));
            relatorio_->data = dados_;
            nomeDados_ = palavra(1).toUpper();
            return;
        }
        if (c == u"group") {
            grupo_ = &relatorio_->addGroup(palavra(1));
            return;
        }
        if (c == u"band") return novaBanda();
        if (c == u"label") return opcoes(banda().addLabel(palavra(1), retangulo(2), palavra(6)), 7);
        if (c == u"field" || c == u"memo") return campo(c == u"memo");
        if (c == u"sysdata") return sistema();
        if (c == u"line") {
            ReportItem& item = banda().addLine(palavra(1), QPointF(numero(2), numero(3)), QPointF(numero(4), numero(5)));
            return espessura(item, 6);
        }
        if (c == u"box") return espessura(banda().addBox(palavra(1), retangulo(2)), 6);
        erro(QStringLiteral("comando desconhecido: %1").arg(p_.first()));
    }

    void cabecalho() {
        relatorio_->title = palavra(1);
        for (int i = 2; i < p_.size(); ++i) {
            const QString o = p_.at(i).toLower();
            if (o == u"landscape") relatorio_->landscape = true;
            else if (o == u"margins") {
                relatorio_->marginsMm = QMarginsF(numero(i + 1), numero(i + 2), numero(i + 3), numero(i + 4));
                i += 4;
            } else erro(QStringLiteral("opção desconhecida: %1").arg(p_.at(i)));
        }
    }

    void novaBanda() {
        static const QHash<QString, int> tipos{{QStringLiteral("title"), 0},       {QStringLiteral("pageheader"), 1},
                                               {QStringLiteral("columnheader"), 2}, {QStringLiteral("detail"), 3},
                                               {QStringLiteral("groupheader"), 4},  {QStringLiteral("groupfooter"), 5},
                                               {QStringLiteral("summary"), 6},      {QStringLiteral("pagefooter"), 7}};
        const QString tipo = palavra(1).toLower();
        if (!tipos.contains(tipo)) erro(QStringLiteral("banda desconhecida: %1").arg(palavra(1)));
        Band* bandas[] = {&relatorio_->titleBand, &relatorio_->pageHeader, &relatorio_->columnHeader, &relatorio_->detail,
                          nullptr, nullptr, &relatorio_->summary, &relatorio_->pageFooter};
        const int t = tipos.value(tipo);
        if (t == 4 || t == 5) {
            if (!grupo_) erro(QStringLiteral("banda de grupo sem grupo"));
            banda_ = t == 4 ? &grupo_->header : &grupo_->footer;
        } else {
            banda_ = bandas[t];
        }
        banda_->height = numero(2);
    }

    void campo(bool memo) {
        const QString origem = palavra(6);
        const qsizetype ponto = origem.indexOf(u'.');
        if (ponto <= 0) erro(QStringLiteral("campo sem dados: %1 (use DADOS.CAMPO)").arg(origem));
        const QString nomePipeline = origem.left(ponto).toUpper();
        const QString nomeCampo = origem.mid(ponto + 1);
        const DataPipeline* fonte = pipeline(nomePipeline);
        ReportItem* item = nullptr;
        if (fonte == dados_ && nomePipeline == nomeDados_) {
            item = memo ? &banda().addMemo(palavra(1), retangulo(2), QString()) : &banda().addField(palavra(1), retangulo(2), nomeCampo);
            item->field = nomeCampo;
        } else {
            item = &banda().addExpression(palavra(1), retangulo(2), [fonte, nomeCampo](const ReportContext&) {
                return fonte->rowCount() > 0 ? fonte->text(0, nomeCampo) : QString();
            });
            if (memo) {
                item->wordWrap = true;
                item->stretch = true;
            }
        }
        opcoes(*item, 7);
    }

    void sistema() {
        static const QHash<QString, SysVar> vars{{QStringLiteral("pagenumber"), SysVar::PageNumber},
                                                 {QStringLiteral("pagecount"), SysVar::PageCount},
                                                 {QStringLiteral("pagenofm"), SysVar::PageNofM},
                                                 {QStringLiteral("printdate"), SysVar::PrintDate},
                                                 {QStringLiteral("printdatetime"), SysVar::PrintDateTime},
                                                 {QStringLiteral("recordnumber"), SysVar::RecordNumber}};
        const QString v = palavra(6).toLower();
        if (!vars.contains(v)) erro(QStringLiteral("variável desconhecida: %1").arg(palavra(6)));
        int i = 7;
        QString prefixo;
        static const QStringList opcoesTexto{QStringLiteral("bold"), QStringLiteral("size"), QStringLiteral("right"),
                                             QStringLiteral("center")};
        if (i < p_.size() && !opcoesTexto.contains(p_.at(i).toLower())) prefixo = p_.at(i++);
        opcoes(banda().addSysData(palavra(1), retangulo(2), vars.value(v), prefixo), i);
    }

    void opcoes(ReportItem& item, int de) {
        for (int i = de; i < p_.size(); ++i) {
            const QString o = p_.at(i).toLower();
            if (o == u"bold") item.font.setBold(true);
            else if (o == u"size") item.font.setPointSizeF(numero(++i));
            else if (o == u"right") item.alignment = Qt::AlignRight | Qt::AlignTop;
            else if (o == u"center") item.alignment = Qt::AlignHCenter | Qt::AlignTop;
            else erro(QStringLiteral("opção desconhecida: %1").arg(p_.at(i)));
        }
    }

    void espessura(ReportItem& item, int de) {
        if (de < p_.size()) {
            if (p_.at(de).toLower() != u"width") erro(QStringLiteral("opção desconhecida: %1").arg(p_.at(de)));
            item.penWidth = numero(de + 1);
        }
    }

    QHash<QString, const DataPipeline*> pipelines_;
    std::unique_ptr<Report> relatorio_;
    QStringList p_;
    int numero_ = 0;
    Band* banda_ = nullptr;
    Group* grupo_ = nullptr;
    const DataPipeline* dados_ = nullptr;
    QString nomeDados_;
};

} // namespace

std::unique_ptr<Report> ReportTemplate::load(const QString& texto, const Pipelines& pipelines) {
    return Leitor(pipelines).le(texto);
}

} // namespace zelta::print
