#include "layouts/certframe/U_Impressao_Guia_Transito_Avulso_Calfora.h"

#include "frame/U_Texto.h"
#include "frame/U_ZELTA.h"
#include "invoices/U_Rel_Nota_Avulsa_Certificado_Inspecao.h"
#include "platform/db/Query.h"
#include "platform/print/RDprint.h"

#include <QDate>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QTimeEdit>

namespace zelta::layouts {

const char* const kPlantaGuiaCalfora = "PARANAVAI";
const char* const kRazaoSocialCalfora = "FRIGORIFICO CALFORA LTDA";

namespace {

constexpr int R0 = 12, N = 15, W = 126;

QString numero(const QVariant& valor, const char* formato, int largura) {
    return AlinhaDireita(Picture(QString::fromLatin1(formato), core::Decimal::fromVariant(valor).toVariant()), largura);
}

// Puts the report's SQL text back when the print ends, however it ends, so
// that the next print starts from the dialog's own statement.
class DevolveSqlRelatorio {
public:
    explicit DevolveSqlRelatorio(db::Query& q) : q_(q), texto_(q.sql().text()) {}
    ~DevolveSqlRelatorio() {
        if (q_.sql().text() == texto_) return;
        const QVariant nota = q_.findParam(QStringLiteral("NOTA_SAIDA"))
                                  ? q_.paramByName(QStringLiteral("NOTA_SAIDA")).value()
                                  : QVariant();
        try {
            q_.close();
            q_.sql().setText(texto_);
            q_.open({{QStringLiteral("NOTA_SAIDA"), nota}});
        } catch (...) {
            // The text is back; the dialog opens the report again before its next print.
        }
    }
    DevolveSqlRelatorio(const DevolveSqlRelatorio&) = delete;
    DevolveSqlRelatorio& operator=(const DevolveSqlRelatorio&) = delete;

private:
    db::Query& q_;
    QString texto_;
};

struct Cabecalho {
    QString consignatario, remetente, embarcador;
};

void rodape(TF_Rel_Nota_Avulsa_Certificado_Inspecao& d, const Cabecalho& c, const QVariantHash& atual,
            const core::Decimal& peso, const core::Decimal& quantidade) {
    print::RDprint& r = d.RDprint1;
    const auto imp = [&r](int l, int col, const QString& t) { r.ImpF(l, col, t, print::comp17); };
    const auto coluna = [&atual](const char* nome) { return atual.value(QString::fromLatin1(nome)).toString(); };
    const QString diversos = QStringLiteral("DIVERSOS");
    imp(27, 18, coluna("NOTAS"));
    imp(27, 58, d.edSerie->text());
    imp(27, 76, numero(peso.toVariant(), "#,##0.000", 15));
    imp(27, 96, numero(quantidade.toVariant(), "#,##0.00", 9));
    imp(27, 122, d.edGrau1->text() + u' ' + d.edGrau2->text());
    imp(29, 28, coluna("PONTO_EMBARQUE"));
    imp(29, 84, c.remetente);
    imp(31, 28, QStringLiteral("CARIMBO OFICIAL"));
    imp(31, 84, d.ImprimeDiversos ? diversos : c.consignatario);
    const QString origem = coluna("ESTABELECIMENTO_ORIGEM");
    imp(32, 35, origem.isEmpty() ? QStringLiteral("S.I.F ") + coluna("SIF") : origem);
    imp(32, 86, c.embarcador);
    imp(34, 33, d.edMeioTransporte->text());
    if (d.ImprimeDiversos)
        imp(34, 86, diversos);
    else
        imp(34, 84, coluna("DESTINO"));
    imp(35, 35, d.ZozazoDateTimeEdit3->time().toString(QStringLiteral("HH:mm:ss")));
    imp(35, 84, d.edNumeroLacre->text() + QStringLiteral(" / S.I.F ") + coluna("SIF"));
    imp(37, 74, Picture(QStringLiteral("00"), d.edVias->value()));
    imp(39, 72, coluna("CIDADE"));
    const QDate hoje = QDate::currentDate();
    r.ImpF(39, 98, hoje.toString(QStringLiteral("dd")), print::normal);
    r.ImpF(39, 110, MesExtenso(hoje.month()), print::normal);
    r.ImpF(39, 128, hoje.toString(QStringLiteral("yyyy")), print::normal);
}

void imprime(TF_Rel_Nota_Avulsa_Certificado_Inspecao& d) {
    print::RDprint& r = d.RDprint1;
    const QString memo = d.Memo1->toPlainText().trimmed();
    const auto bloco = [&memo] { return QString(W, u'*') + QStringLiteral("Obs:") + memo; };
    QString B = bloco();
    const int reservadas = memo.isEmpty() ? 0 : int((B.size() + W - 1) / W);

    OrdenaRelatorioPorProduto(d.Q_Relatorio);
    d.Q_Relatorio.first();
    const LinhasLayout linhas = LinhasDoConjunto(d.Q_Relatorio);
    if (linhas.empty()) return;
    const QVariantHash& primeira = linhas.front();
    Cabecalho c{primeira.value(QStringLiteral("CONSIGNATARIO")).toString(),
                primeira.value(QStringLiteral("REMETENTE")).toString(),
                primeira.value(QStringLiteral("EMBARCADOR")).toString()};
    d.Consignatario_Ini = c.consignatario;
    d.Destino_Ini = primeira.value(QStringLiteral("DESTINO")).toString();
    if (c.remetente == QString::fromLatin1(kPlantaGuiaCalfora)) {
        c.remetente =
            db::Query::scalar(QStringLiteral("Select Razao_Social from zelta_fis.empresa where codigo_empresa = 3"), {},
                              QString())
                .toString();
        c.embarcador = QString::fromLatin1(kRazaoSocialCalfora);
    }

    int R = R0;
    core::Decimal peso(0), quantidade(0);
    const auto linhaObs = [&] {
        if (B.size() < W) B += QString(W - B.size(), u'X');
        r.ImpF(R++, 5, DialogoCertificado::RemoveChar(B.left(W).trimmed()), print::comp17);
        B.remove(0, W);
    };
    for (size_t i = 0; i < linhas.size(); ++i) {
        const QVariantHash& l = linhas[i];
        if (R - R0 == N) {
            rodape(d, c, l, peso, quantidade);
            r.Novapagina();
            R = R0;
            peso = quantidade = core::Decimal(0);
        }
        r.ImpF(R, 5, l.value(QStringLiteral("DESCRICAO")).toString(), print::comp17);
        r.ImpF(R, 76, numero(l.value(QStringLiteral("PESO")), "#,##0.000", 15), print::comp17);
        r.ImpF(R, 96, numero(l.value(QStringLiteral("QUANTIDADE")), "#,##0.00", 9), print::comp17);
        r.ImpF(R, 115, l.value(QStringLiteral("NATUREZA_VOLUME")).toString(), print::comp17);
        quantidade = quantidade + core::Decimal::fromVariant(l.value(QStringLiteral("QUANTIDADE")));
        peso = peso + core::Decimal::fromVariant(l.value(QStringLiteral("PESO")));
        ++R;
        if (reservadas > 0 && R - R0 == N - reservadas) {
            while (B.size() > 1) linhaObs();
            B = bloco();
        }
        const QVariantHash& seguinte = i + 1 < linhas.size() ? linhas[i + 1] : l;
        d.VerificaDiversos(seguinte.value(QStringLiteral("CONSIGNATARIO")).toString(),
                           seguinte.value(QStringLiteral("DESTINO")).toString());
    }
    const bool resta = R - R0 < N && R != R0;
    if (resta && memo.isEmpty()) r.ImpF(R++, 5, QString(W, u'*'), print::comp17);
    if (resta)
        while (!memo.isEmpty() && R - R0 <= N - 1) linhaObs();
    rodape(d, c, linhas.back(), peso, quantidade);
}

} // namespace

void OrdenaRelatorioPorProduto(db::Query& relatorio) {
    const QVariant nota = relatorio.paramByName(QStringLiteral("NOTA_SAIDA")).value();
    relatorio.close();
    relatorio.sql().setText(QStringLiteral("SELECT * FROM ( ") + relatorio.sql().text() +
                            QStringLiteral(" ) ORDER BY PRODUTO"));
    relatorio.open({{QStringLiteral("NOTA_SAIDA"), nota}});
}

void ImprimeGuiaTransitoAvulsoCalfora(DialogoAvulso* forma) {
    TF_Rel_Nota_Avulsa_Certificado_Inspecao& d = **forma;
    DevolveSqlRelatorio devolve(d.Q_Relatorio);
    imprime(d);
}

} // namespace zelta::layouts
