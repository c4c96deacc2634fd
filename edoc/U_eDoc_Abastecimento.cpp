/*
 * Prints or previews the slips for the CT-e selected in the window. The selected ids are placed in
 * the shared CLAUSULA_IN table under key 5, and the report's query finds its trips through them,
 * so the key must be filled before the query opens. The report is laid out in code on first use
 * and then kept by the form, so later calls only refresh the data and choose the output device.
 */
#include "edoc/U_eDoc.h"
#include "frame/U_Preview.h"
#include "frame/U_ZELTA.h"
#include "platform/core/Exception.h"
#include "platform/print/DataPipeline.h"
#include "platform/print/Report.h"
#include "platform/ui/Dialogs.h"

#include <QScopeGuard>
#include <cmath>
#include <string>

// Refuelling orders of the CT-e trips: the slips the driver hands to the
// fuel station, two to a page with a cutting line between them.

namespace zelta {

namespace {

// Orders of the trips of the CT-e under key 5 issued by the system (a CT-e
// typed in by hand has no trip of ours), neither cancelled nor billed by the
// station's incoming invoice. The trip's first driver is the lowest driver
// row of its CT-e. The position is taken after ordering.
const char* const kSqlAbastecimento = R"SQL(SELECT X.*, MOD(ROWNUM, 2) PAG_PAR_IMPAR FROM (
SELECT A.ID_CTE_VIAGEM_ABASTECIMENTO, A.ID_CTE_VIAGEM, A.CODIGO_ORDEM_ABASTECIMENTO, A.DATA_EMISSAO,
       E.RAZAO_SOCIAL EMITENTE_NOME, E.CGC EMITENTE_CNPJ,
       F.NOME FORNECEDOR_NOME, F.CPF_CNPJ FORNECEDOR_CPF_CNPJ, F.CIDADE FORNECEDOR_CIDADE, F.UF FORNECEDOR_UF,
       A.PLACA,
       (SELECT MIN(M.NOME) FROM ZELTA_FIS.CTE_MOTORISTA M
         WHERE M.ID_CTE_MOTORISTA = (SELECT MIN(M2.ID_CTE_MOTORISTA) FROM ZELTA_FIS.CTE_MOTORISTA M2, ZELTA_FIS.CTE C2
                                      WHERE M2.ID_CTE = C2.ID_CTE AND C2.ID_CTE_VIAGEM = A.ID_CTE_VIAGEM)) MOTORISTA_NOME,
       CASE WHEN NVL(A.COMPLETAR_TANQUE, 0) = 1 THEN 'COMPLETAR O TANQUE'
            ELSE TO_CHAR(A.QUANTIDADE_LITROS) || ' LITROS' END COMBUSTIVEL,
       A.GESTOR
  FROM ZELTA_FIS.CTE_VIAGEM_ABASTECIMENTO A, ZELTA_FIS.CTE_VIAGEM V, ZELTA_FIS.EMPRESA E, ZELTA_VEN.ENTIDADE F
 WHERE V.ID_CTE_VIAGEM = A.ID_CTE_VIAGEM
   AND E.CODIGO_EMPRESA(+) = V.CODIGO_EMPRESA
   AND F.ID_ENTIDADE(+) = A.ID_ENTIDADE_FORNECEDOR
   AND NVL(A.CANCELADO, 0) = 0
   AND A.SEQUENCIAL_NOTA_ENTRADA IS NULL
   AND A.ID_CTE_VIAGEM IN (SELECT C.ID_CTE_VIAGEM FROM ZELTA_FIS.CTE C
                            WHERE C.ID_CTE IN (SELECT NUMERO FROM ZELTA.CLAUSULA_IN WHERE CHAVE = 5)
                              AND NVL(C.DOCUMENTO_MANUAL, 0) = 0)
 ORDER BY A.CODIGO_ORDEM_ABASTECIMENTO) X)SQL";

} // namespace

void TF_eDoc::previewAbastecimentoViagem(bool imprimir) {
    // This comes first because building the report also sets the SQL of
    // Q_CTE_Viagem_Abastecimento, which is opened further down.
    print::Report& relatorio = ppRViagemAbastecimento();
    // Ids left under key 5 by an earlier run would bring their orders into this one, so the key is
    // emptied before the new selection goes in.
    LimpaClausulaIn(5);
    // A selection that cannot be read prints what is already under the key
    // (nothing): the empty report is then said below.
    try {
        db::Query& selecao = *selecionarCTe();
        for (int linha = 0; linha < selecao.rowCount(); ++linha)
            selecao.atRow(linha, [&] { InsereClausulaIn(5, selecao.fieldByName("ID_CTE").asFloat()); });
    } catch (const std::exception&) {
    }
    // The query may still be open from the previous call; closing it makes the next open read the
    // orders of the new selection.
    Q_CTE_Viagem_Abastecimento.close();
    Q_CTE_Viagem_Abastecimento.open();
    if (Q_CTE_Viagem_Abastecimento.isEmpty()) {
        ui::Dialogs::messageDlg(QStringLiteral("Não foi Encontrado Dados para a Impressão!"), ui::mtWarning, ui::mbOK);
        return;
    }
    // The report object is reused between calls, so each path has to set the device itself and not
    // rely on what the last call left.
    if (imprimir) {
        relatorio.device = QStringLiteral("Printer");
        relatorio.showPrintDialog = false;
        relatorio.print();
        return;
    }
    habilitarBotoes(false);
    // The guard turns the buttons back on when the preview returns and also when it throws, so the
    // window cannot stay disabled.
    auto reabilita = qScopeGuard([this] { habilitarBotoes(true); });
    relatorio.device = QStringLiteral("Screen");
    TF_Preview(this).Execute(relatorio);
}

print::Report& TF_eDoc::ppRViagemAbastecimento() {
    if (relatorioAbastecimento_) return *relatorioAbastecimento_;
    Q_CTE_Viagem_Abastecimento.sql().setText(QString::fromUtf8(kSqlAbastecimento));
    relatorioAbastecimento_ = std::make_unique<print::Report>();
    // The report receives a bare pointer to this pipeline, and the pipeline reads the form's
    // query, so the form must keep both for as long as the report is used.
    dadosAbastecimento_ = std::make_unique<print::DataSetPipeline>(Q_CTE_Viagem_Abastecimento);
    print::Report& r = *relatorioAbastecimento_;
    r.title = QStringLiteral("Ordem de Abastecimento");
    r.marginsMm = QMarginsF(10, 8, 10, 8);
    r.printIfEmpty = false;
    r.data = dadosAbastecimento_.get();

    const double w = r.bandWidth();
    // Two orders to a page.
    const double altura = std::floor((r.pageSize().height() - (8 + 8) * 72.0 / 25.4) / 2.0) - 1;
    print::Band& d = r.detail;
    // On a page 842 points high the two 8 mm margins take about 45 points; half of the rest,
    // rounded down and less one, is 397. Two bands need 794 of the 796 points available, and the
    // spare point keeps rounding from pushing the second order to another page.
    d.height = altura;
    const QFont pequena(QStringLiteral("DejaVu Sans"), 7), normal(QStringLiteral("DejaVu Sans"), 9),
        forte(QStringLiteral("DejaVu Sans"), 9, QFont::Bold), titulo(QStringLiteral("DejaVu Sans"), 12, QFont::Bold);

    // The image starts empty and is loaded in beforePrint when the first order is printed.
    print::ReportItem& logo = d.addImage(QStringLiteral("ppImageAbastecimento"), QRectF(0, 4, 80, 50), QImage());
    auto rotulo = [&](const char* nome, QRectF rect, const QString& texto, const QFont& fonte) -> print::ReportItem& {
        print::ReportItem& i = d.addLabel(QString::fromLatin1(nome), rect, texto);
        i.font = fonte;
        return i;
    };
    auto campo = [&](const char* nome, QRectF rect, std::function<QString(const print::ReportContext&)> e,
                     const QFont& fonte) -> print::ReportItem& {
        print::ReportItem& i = d.addExpression(QString::fromLatin1(nome), rect, std::move(e));
        i.font = fonte;
        return i;
    };
    // The returned function owns a copy of the field name, because it is called at print time,
    // long after this method has returned.
    auto texto = [](const char* f) {
        return [f = QString::fromLatin1(f)](const print::ReportContext& c) { return c.text(f); };
    };

    // The issuer's column starts at 90 and ends at w - 240, ten points short of the title that
    // begins at w - 230.
    campo("ppEmitente", QRectF(90, 6, w - 330, 14), texto("EMITENTE_NOME"), forte);
    campo("ppEmitenteCnpj", QRectF(90, 22, w - 330, 12),
          [](const print::ReportContext& c) { return QStringLiteral("CNPJ: ") + c.text(QStringLiteral("EMITENTE_CNPJ")); }, pequena);
    rotulo("ppTitulo", QRectF(w - 230, 4, 230, 18), QStringLiteral("ORDEM DE ABASTECIMENTO"), titulo).alignment =
        Qt::AlignRight | Qt::AlignTop;
    campo("ppNumeroOrdem", QRectF(w - 190, 24, 190, 14),
          [](const print::ReportContext& c) { return QStringLiteral("Nº ") + c.text(QStringLiteral("CODIGO_ORDEM_ABASTECIMENTO")); },
          forte)
        .alignment = Qt::AlignRight | Qt::AlignTop;
    campo("ppDataEmissao", QRectF(w - 190, 40, 190, 12),
          [](const print::ReportContext& c) {
              return QStringLiteral("Emissão: ") +
                     c.value(QStringLiteral("DATA_EMISSAO")).toDate().toString(QStringLiteral("dd/MM/yyyy"));
          },
          pequena)
        .alignment = Qt::AlignRight | Qt::AlignTop;
    d.addLine(QStringLiteral("ppLinhaCabecalho"), QPointF(0, 60), QPointF(w, 60));

    // Each entry becomes a bold label and a value on one line of the slip, so a new line needs
    // just a new entry in the table below, as long as it ends above the signatures.
    struct Linha {
        const char* nome;
        const char* legenda;
        std::function<QString(const print::ReportContext&)> valor;
    };
    const Linha linhas[] = {
        {"ppFornecedor", "Posto:",
         [](const print::ReportContext& c) {
             QString t = c.text(QStringLiteral("FORNECEDOR_NOME"));
             const QString doc = c.text(QStringLiteral("FORNECEDOR_CPF_CNPJ"));
             if (!doc.isEmpty()) t += QStringLiteral(" - CNPJ ") + doc;
             const QString cidade = c.text(QStringLiteral("FORNECEDOR_CIDADE"));
             // The state is added only along with a city, so a supplier without one shows no stray
             // "/" and state.
             if (!cidade.isEmpty()) t += QStringLiteral(" - ") + cidade + u'/' + c.text(QStringLiteral("FORNECEDOR_UF"));
             return t;
         }},
        {"ppPlaca", "Placa:", texto("PLACA")},
        {"ppMotorista", "Motorista:", texto("MOTORISTA_NOME")},
        {"ppCombustivel", "Combustível:", texto("COMBUSTIVEL")},
        {"ppGestor", "Gestor:", texto("GESTOR")},
    };
    // The five lines start at 72, 94, 116, 138 and 160, so the last ends at 174, well above the
    // signatures at 327 in a band of 397 points.
    double y = 72;
    for (const Linha& l : linhas) {
        rotulo((std::string(l.nome) + "Lbl").c_str(), QRectF(0, y, 90, 14), QString::fromUtf8(l.legenda), forte);
        campo(l.nome, QRectF(90, y, w - 90, 14), l.valor, normal);
        y += 22;
    }
    // Signatures of the driver and of the manager who authorised the fuel.
    const double ya = altura - 70;
    // The two signature columns share the width with a gap of 40 points: a width of 540 gives 250
    // each, the second starting at 290.
    const double meia = (w - 40) / 2;
    d.addLine(QStringLiteral("ppAssinaturaMotoristaLinha"), QPointF(0, ya), QPointF(meia, ya));
    rotulo("ppAssinaturaMotorista", QRectF(0, ya + 3, meia, 12), QStringLiteral("Assinatura do Motorista"), pequena).alignment =
        Qt::AlignHCenter | Qt::AlignTop;
    d.addLine(QStringLiteral("ppAssinaturaGestorLinha"), QPointF(meia + 40, ya), QPointF(w, ya));
    rotulo("ppAssinaturaGestor", QRectF(meia + 40, ya + 3, meia, 12), QStringLiteral("Assinatura do Gestor"), pequena).alignment =
        Qt::AlignHCenter | Qt::AlignTop;
    // The cutting line below the first order of each page.
    print::ReportItem& divisoria = d.addLine(QStringLiteral("ppLinhaDivisoria"), QPointF(0, altura - 8), QPointF(w, altura - 8), 1.0);

    // The function keeps references to these two items and runs after this method has returned, so
    // the items must stay in the band at the same address.
    d.beforePrint = [&logo, &divisoria](print::Band&, const print::ReportContext& c) {
        // This must stand before the early return below, since the line is switched for each order
        // and the logo is loaded just once. Orders 1 and 3 give 1 and show the line; order 2 gives
        // 0 and hides it.
        divisoria.visible = c.value(QStringLiteral("PAG_PAR_IMPAR")).toInt() == 1;
        // The tag keeps the logo from being read again on every order.
        if (logo.tag != 0) return;
        // The tag is set before the load, so a company without a logo is also asked for it just
        // once in the life of the report.
        logo.tag = 1;
        logo.image = LogotipoEmpresa();
    };
    return r;
}

} // namespace zelta
