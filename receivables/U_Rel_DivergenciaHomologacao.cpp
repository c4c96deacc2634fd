/*
 * Prints the divergences left by the slip homologation check as a paper report and shows it in the
 * preview window. ExibeDivergenciasHomologacao makes the form, lets it print and releases it; the
 * form itself holds the query and builds the layout. Pr_ImprimeDivergenciaHomologacao opens the
 * query, wraps it in a pipeline, has MontaRelatorio fill an empty report and hands that to the
 * preview. The layout reads the rows while it is being printed, so query and pipeline have to stay
 * alive until the preview returns.
 */
#include "receivables/U_Rel_DivergenciaHomologacao.h"

#include "frame/U_Preview.h"
#include "frame/U_ZELTA.h"
#include "platform/print/DataPipeline.h"
#include "platform/print/Report.h"

#include <QScopeGuard>

namespace zelta {

// A QPointer turns null by itself when the form is deleted elsewhere, which is what lets the
// clean-up in ExibeDivergenciasHomologacao test it before freeing.
QPointer<TF_Rel_DivergenciaHomologacao> F_Rel_DivergenciaHomologacao;

using print::ReportContext;
using print::ReportItem;
using print::SysVar;

namespace {

// Every divergence whose account, title, company, species, agency and bank
// still exist, by label, so the fields of one name print together.
const char* const kSqlDivergencias = R"(SELECT D.SEQUENCIAL_CONTA_CORRENTE,
       D.ID_ESPECIE_COBRANCA || ' - ' || EC.DESCRICAO ESPECIE_COBRANCA_DESCRICAO,
       D.SEQUENCIAL_TITULO_RECEBER,
       '(' || LPAD(E.CODIGO_EMPRESA, 2, '0') || ')' || E.RAZAO_SOCIAL RAZAO_SOCIAL,
       T.CODIGO_BANCO || ' - ' || B.NOME BANCO_DESCRICAO,
       A.CODIGO_AGENCIA || ' - ' || A.NOME AGENCIA_DESCRICAO,
       CC.NUMERO_CONTA || '-' || CC.DIGITO || ' - ' || CC.NOME CONTA_DESCRICAO,
       D.CAMPO_ALTERADO, D.VALOR_ANTIGO, D.VALOR_NOVO
  FROM ZELTA_FIN.DIVERGENCIA_HOMOLOGACAO_BOLETO D
  JOIN ZELTA_FIN.CONTA_CORRENTE CC ON CC.SEQUENCIAL_CONTA_CORRENTE = D.SEQUENCIAL_CONTA_CORRENTE
  JOIN ZELTA_FIN.TITULO_RECEBER T ON T.SEQUENCIAL_TITULO_RECEBER = D.SEQUENCIAL_TITULO_RECEBER
  JOIN ZELTA_FIS.EMPRESA E ON E.CODIGO_EMPRESA = T.CODIGO_EMPRESA
  JOIN ZELTA_FIN.ESPECIE_COBRANCA EC ON EC.ID_ESPECIE_COBRANCA = D.ID_ESPECIE_COBRANCA
  JOIN ZELTA_FIN.AGENCIA A ON A.SEQUENCIAL_AGENCIA = CC.SEQUENCIAL_AGENCIA
  JOIN ZELTA_FIN.BANCO B ON B.CODIGO_BANCO = A.CODIGO_BANCO
 ORDER BY D.CAMPO_ALTERADO)";

constexpr double kMmPolegada = 25.4;

} // namespace

TF_Rel_DivergenciaHomologacao::TF_Rel_DivergenciaHomologacao(QWidget* owner)
    : TFilter(owner), Q_DivergenciaHomologacaoBoleto(DataBaseName(), QStringLiteral("Q_DivergenciaHomologacaoBoleto")) {
    setObjectName(QStringLiteral("F_Rel_DivergenciaHomologacao"));
    setCaption(QStringLiteral("Divergências Homologação Boleto"));
    Q_DivergenciaHomologacaoBoleto.sql().setText(QString::fromUtf8(kSqlDivergencias));
    fireCreate();
}

// Fills a report that arrives empty. Widths are worked out from the band width after paper and
// margins are set, so those two must stay ahead of the call to bandWidth.
void TF_Rel_DivergenciaHomologacao::MontaRelatorio(print::Report& r) {
    r.title = QStringLiteral("Divergências Homologação Boleto");
    // Letter size turned into millimetres: 8.5 x 25.4 = 215.9 wide and 11 x 25.4 = 279.4 high.
    r.paperSizeMm = QSizeF(8.5 * kMmPolegada, 11 * kMmPolegada);
    r.marginsMm = QMarginsF(6.35, 6.35, 6.35, 6.35);
    r.printDate = QDateTime::currentDateTime();
    r.device = QStringLiteral("Screen");
    const QFont normal(QStringLiteral("DejaVu Sans"), 8);
    QFont negrito = normal;
    negrito.setBold(true);
    const double largura = r.bandWidth();

    r.pageHeader.height = 118;
    ReportItem& logo = r.pageHeader.addImage(QStringLiteral("imgLogo"), QRectF(0, 0, 90, 50), QImage());
    // The tag is the logo's "already loaded" mark: 0 until beforePrint has tried to read it, 1
    // afterwards.
    logo.tag = 0;
    ReportItem& titulo = r.pageHeader.addLabel(QStringLiteral("lblTitulo"), QRectF(100, 0, largura - 100, 20), r.title);
    titulo.font = QFont(QStringLiteral("DejaVu Sans"), 13, QFont::Bold);
    // Pairs the caption of each heading row with the query column printed beside it. The captions
    // carry accents and are read as UTF-8; the column names are plain ASCII and also become part
    // of the item names.
    const struct {
        const char* rotulo;
        const char* campo;
    } cabecalho[] = {{"Empresa:", "RAZAO_SOCIAL"},
                     {"Banco:", "BANCO_DESCRICAO"},
                     {"Agência:", "AGENCIA_DESCRICAO"},
                     {"Conta Corrente:", "CONTA_DESCRICAO"},
                     {"Espécie Cobrança:", "ESPECIE_COBRANCA_DESCRICAO"}};
    // The five rows start at 26 and step by 12, so the last stands at 74 and ends at 85, clear of
    // the column captions at 102. A sixth row would end at 97; a seventh would run into the
    // captions.
    double y = 26;
    for (const auto& c : cabecalho) {
        const QString campo = QString::fromLatin1(c.campo);
        r.pageHeader.addLabel(QStringLiteral("lbl") + campo, QRectF(100, y, 92, 11), QString::fromUtf8(c.rotulo)).font =
            negrito;
        // The row that starts the page: on the first page the header is laid
        // out before any row, so it reads the first one.
        r.pageHeader
            .addExpression(QStringLiteral("db") + campo, QRectF(194, y, largura - 194, 11),
                           [campo](const ReportContext& ctx) {
                               // An empty result still prints its heading, with the values left
                               // blank. The column name is captured by copy because the expression
                               // runs long after this loop has ended.
                               if (!ctx.data || ctx.data->rowCount() == 0) return QString();
                               return ctx.data->text(ctx.row < 0 ? 0 : ctx.row, campo);
                           })
            .font = normal;
        y += 12;
    }
    // The two value columns share what is left beside the field name. With a band 570 wide, the
    // new value starts at 170 + 400 / 2 = 370, the old one is 195 wide after its gap of 5, and the
    // new one is 200 wide.
    const double colAntigo = 170, colNovo = 170 + (largura - 170) / 2;
    r.pageHeader.addLabel(QStringLiteral("lblCampoAlterado"), QRectF(0, 102, 165, 12), QStringLiteral("Campo Alterado"))
        .font = negrito;
    r.pageHeader
        .addLabel(QStringLiteral("lblValorAntigo"), QRectF(colAntigo, 102, colNovo - colAntigo - 5, 12),
                  QStringLiteral("Valor Antigo"))
        .font = negrito;
    r.pageHeader
        .addLabel(QStringLiteral("lblValorNovo"), QRectF(colNovo, 102, largura - colNovo, 12),
                  QStringLiteral("Valor Novo"))
        .font = negrito;
    r.pageHeader.addLine(QStringLiteral("linCabecalho"), QPointF(0, 116), QPointF(largura, 116));

    r.detail.height = 13;
    r.detail.addField(QStringLiteral("dbCampoAlterado"), QRectF(0, 1, 165, 11), QStringLiteral("CAMPO_ALTERADO")).font =
        normal;
    for (const auto& [nome, campo, x, w] :
         {std::tuple{"dbValorAntigo", "VALOR_ANTIGO", colAntigo, colNovo - colAntigo - 5},
          std::tuple{"dbValorNovo", "VALOR_NOVO", colNovo, largura - colNovo}}) {
        ReportItem& memo = r.detail.addMemo(QString::fromLatin1(nome), QRectF(x, 1, w, 11), QString());
        memo.field = QString::fromLatin1(campo);
        // Wrapping and stretching go together: a long old or new value continues on further lines
        // instead of being cut at the height of 11.
        memo.wordWrap = true;
        memo.stretch = true;
        memo.font = normal;
    }

    r.pageFooter.height = 16;
    r.pageFooter.addLine(QStringLiteral("linRodape"), QPointF(0, 1), QPointF(largura, 1));
    r.pageFooter.addLabel(QStringLiteral("lblSistema"), QRectF(0, 3, 130, 11), QStringLiteral("QUORVANE Software"))
        .font = normal;
    r.pageFooter
        .addLabel(QStringLiteral("lblUsuario"), QRectF(140, 3, 160, 11), QStringLiteral("Usuário: ") + UsuarioAtual())
        .font = normal;
    r.pageFooter
        .addLabel(QStringLiteral("lblEmissao"), QRectF(310, 3, 150, 11),
                  QStringLiteral("Emissão: ") + r.printDate.toString(QStringLiteral("dd/MM/yyyy H:mm")))
        .font = normal;
    ReportItem& pagina = r.pageFooter.addSysData(QStringLiteral("sysPagina"), QRectF(largura - 100, 3, 100, 11),
                                                 SysVar::PageNofM, QStringLiteral("Página "));
    pagina.font = normal;
    pagina.alignment = Qt::AlignRight | Qt::AlignTop;

    // The logo is read once, when the report first prints; without one the report prints bare.
    r.beforePrint = [](print::Report& rel) {
        ReportItem* img = rel.pageHeader.item(QStringLiteral("imgLogo"));
        // The mark is set before the read, so a logo that fails to load is not tried again. The
        // item is looked up by name in the report passed in, since the lambda captures nothing.
        if (!img || !img->visible || img->tag != 0) return;
        img->tag = 1;
        try {
            img->image = LogotipoEmpresa();
        } catch (const std::exception&) {
            img->image = QImage();
        }
    };
}

// Closing before opening makes each run read the present rows.
void TF_Rel_DivergenciaHomologacao::Pr_ImprimeDivergenciaHomologacao() {
    db::Query& q = Q_DivergenciaHomologacaoBoleto;
    q.close();
    q.open();
    // Declared before the pipeline and the report, so it runs after both are destroyed and the
    // query closes when nothing reads from it any more. The pipeline is likewise declared before
    // the report that points at it.
    const auto fecha = qScopeGuard([&q] { q.close(); });
    print::DataSetPipeline dados(q);
    print::Report relatorio;
    MontaRelatorio(relatorio);
    relatorio.data = &dados;
    TF_Preview(this).Execute(relatorio);
}

void ExibeDivergenciasHomologacao() {
    F_Rel_DivergenciaHomologacao = new TF_Rel_DivergenciaHomologacao(nullptr);
    // Releases the form on every way out, also when the preview throws, and skips the free when
    // the form has already gone.
    const auto libera = qScopeGuard([] {
        if (F_Rel_DivergenciaHomologacao) F_Rel_DivergenciaHomologacao->free();
        F_Rel_DivergenciaHomologacao = nullptr;
    });
    F_Rel_DivergenciaHomologacao->Pr_ImprimeDivergenciaHomologacao();
}

} // namespace zelta
