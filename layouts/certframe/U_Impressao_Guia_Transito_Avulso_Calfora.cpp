#include "layouts/DescricaoLayout.h"
#include "layouts/DescricaoVerificada.h"
#include "layouts/PosicoesLayout.h"
#include "layouts/TextosLayout.h"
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

using print::comp17;
using print::normal;

const QString kFonteGuia = QStringLiteral("guia");
const QString kDiversos = QStringLiteral("diversos");
const QString kVerificaDiversos = QStringLiteral("verificaDiversos");
const QString kObservacao = QStringLiteral("OBSERVACAO_GUIA");

Posicao celula(int linha, int coluna, const char* conteudo, const char* quando = "", print::Fontes fontes = comp17) {
    return {linha, coluna, QString::fromUtf8(conteudo), {}, fontes, QString::fromLatin1(quando)};
}

// Fifteen item rows from row 12; the block's pieces and the asterisks at column 5.
constexpr int F = 12, P = 15, W = 126;

const Posicao kItem[] = {
    {0, 5, QStringLiteral("DESCRICAO"), {}, comp17, {}, true},
    {0, 76, QStringLiteral("PESO"), {mascara("#,##0.000"), alinhaDireita(15)}, comp17, {}, true},
    {0, 96, QStringLiteral("QUANTIDADE"), {mascara("#,##0.00"), alinhaDireita(9)}, comp17, {}, true},
    {0, 115, QStringLiteral("NATUREZA_VOLUME"), {}, comp17, {}, true},
};

// The footer block of every sheet, rows 27 to 39, over the row the run stands on.
const Posicao kRodape[] = {
    celula(27, 18, "NOTAS"),
    celula(27, 58, "SERIE"),
    celula(27, 122, "GRAUS"),
    celula(29, 28, "PONTO_EMBARQUE"),
    celula(29, 84, "REMETENTE"),
    celula(31, 28, "\"CARIMBO OFICIAL\""),
    celula(31, 84, "CONSIGNATARIO"),
    celula(32, 35, "ORIGEM"),
    celula(32, 86, "EMBARCADOR"),
    celula(34, 33, "MEIO_TRANSPORTE"),
    celula(34, 86, "\"DIVERSOS\"", "diversos"),
    celula(34, 84, "DESTINO", "!diversos"),
    celula(35, 35, "HORA_LACRE"),
    celula(35, 84, "LACRE"),
    celula(37, 74, "VIAS"),
    celula(39, 72, "CIDADE"),
    celula(39, 98, "DIA", "", normal),
    celula(39, 110, "MES", "", normal),
    celula(39, 128, "ANO", "", normal),
};

// The sheet's own weight and quantity.
const Posicao kTotais[] = {
    {27, 76, QStringLiteral("PESO"), {mascara("#,##0.000"), alinhaDireita(15)}, comp17},
    {27, 96, QStringLiteral("QUANTIDADE"), {mascara("#,##0.00"), alinhaDireita(9)}, comp17},
};

const DescricaoLayout& descricao() {
    static const DescricaoLayout d = Verificada(QStringLiteral("U_Impressao_Guia_Transito_Avulso_Calfora"), [] {
        DescricaoLayout d;
        BandaLayout banda;
        banda.fonte = QStringLiteral("itens");
        banda.tipos = {{{}, kItem}};
        FolhaLayout folha;
        folha.primeiraLinha = F;
        folha.linhas = P;
        folha.somas = {QStringLiteral("PESO"), QStringLiteral("QUANTIDADE")};
        folha.coluna = 5;
        folha.fontes = comp17;
        folha.risco = QString(W, u'*');
        folha.colunaObservacao = kObservacao;
        folha.larguraObservacao = W;
        folha.emBloco = FolhaLayout::ObservacaoEmBloco{QString(W, u'*') + QStringLiteral("Obs:"), u'X', true};
        folha.rodapes = {{kFonteGuia, kRodape}, {kFonteFolha, kTotais}};
        folha.depoisLinha = kVerificaDiversos;
        banda.folha = folha;
        d.banda = banda;
        return d;
    }());
    return d;
}

// The sender and shipper of the first row; the plant as the sender means
// company 3 and the firm's legal name.
std::pair<QString, QString> remetentes(const QVariantHash& primeira) {
    const QString remetente = primeira.value(QStringLiteral("REMETENTE")).toString();
    if (remetente != QString::fromLatin1(kPlantaGuiaCalfora))
        return {remetente, primeira.value(QStringLiteral("EMBARCADOR")).toString()};
    return {db::Query::scalar(QStringLiteral("Select Razao_Social from zelta_fis.empresa where codigo_empresa = 3"), {},
                              QString())
                .toString(),
            QString::fromLatin1(kRazaoSocialCalfora)};
}

void imprime(TF_Rel_Nota_Avulsa_Certificado_Inspecao& d) {
    OrdenaRelatorioPorProduto(d.Q_Relatorio);
    d.Q_Relatorio.first();
    LinhasLayout linhas = LinhasDoConjunto(d.Q_Relatorio);
    if (linhas.empty()) return;
    const QString memo = d.Memo1->toPlainText().trimmed();
    for (QVariantHash& l : linhas) {
        l.insert(kObservacao, memo);
        for (const QString& c : {QStringLiteral("PESO"), QStringLiteral("QUANTIDADE")})
            l.insert(c, core::Decimal::fromVariant(l.value(c)).toVariant());
    }
    const QVariantHash& primeira = linhas.front();
    const QString consignatario = primeira.value(QStringLiteral("CONSIGNATARIO")).toString();
    // Named, not bound: the lines' lambda below takes them, which a structured binding cannot be in C++20.
    const std::pair<QString, QString> partes = remetentes(primeira);
    const QString& remetente = partes.first;
    const QString& embarcador = partes.second;
    d.Consignatario_Ini = consignatario;
    d.Destino_Ini = primeira.value(QStringLiteral("DESTINO")).toString();

    DadosLayout dados;
    dados.linhas.insert(QStringLiteral("itens"), [&linhas] { return linhas; });
    dados.condicoes.insert(kDiversos, [&d] { return d.ImprimeDiversos; });
    dados.ganchosLinha.insert(kVerificaDiversos, [&d](const PassoFolha& p) {
        d.VerificaDiversos(p.atual.value(QStringLiteral("CONSIGNATARIO")).toString(),
                           p.atual.value(QStringLiteral("DESTINO")).toString());
    });
    const QDate hoje = QDate::currentDate();
    dados.camposLinha.insert(kFonteGuia, [&, hoje](const QVariantHash& l, const QString& c) -> QVariant {
        const auto coluna = [&l](const char* nome) { return l.value(QString::fromLatin1(nome)).toString(); };
        if (c == u"SERIE") return d.edSerie->text();
        if (c == u"GRAUS") return d.edGrau1->text() + u' ' + d.edGrau2->text();
        if (c == u"REMETENTE") return remetente;
        if (c == u"CONSIGNATARIO") return consignatario;
        if (c == u"ORIGEM") {
            const QString origem = coluna("ESTABELECIMENTO_ORIGEM");
            return origem.isEmpty() ? QStringLiteral("S.I.F ") + coluna("SIF") : origem;
        }
        if (c == u"EMBARCADOR") return embarcador;
        if (c == u"MEIO_TRANSPORTE") return d.edMeioTransporte->text();
        if (c == u"HORA_LACRE") return d.ZozazoDateTimeEdit3->time().toString(QStringLiteral("HH:mm:ss"));
        if (c == u"LACRE") return d.edNumeroLacre->text() + QStringLiteral(" / S.I.F ") + coluna("SIF");
        if (c == u"VIAS") return Picture(QStringLiteral("00"), d.edVias->value());
        if (c == u"DIA") return hoje.toString(QStringLiteral("dd"));
        if (c == u"MES") return MesExtenso(hoje.month());
        if (c == u"ANO") return hoje.toString(QStringLiteral("yyyy"));
        return l.value(c);
    });
    ImprimeDescricao(d.RDprint1, descricao(), dados);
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
