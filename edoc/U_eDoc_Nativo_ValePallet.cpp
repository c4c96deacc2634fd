// The pallet voucher of a sent note: when the note's load carries pallets, the
// voucher the driver has the customer sign for them is previewed after "Envia".
#include "edoc/U_eDoc_Nativo.h"

#include "frame/U_Preview.h"
#include "frame/U_Texto.h"
#include "frame/U_ZELTA.h"
#include "platform/core/Exception.h"
#include "platform/db/Query.h"
#include "platform/print/DataPipeline.h"
#include "platform/print/Report.h"

#include <QFile>
#include <QImage>

namespace zelta {

namespace {

// One row per note of a load with pallets, whatever its situation: a voucher
// is printed again as often as the clerk asks.
const char* const kValePallet = R"SQL(SELECT NF.ID_NOTA_FISCAL, NF.NUMERO_DOCUMENTO, NF.SERIE, NF.DATA_EMISSAO, NF.CHAVE_ACESSO,
       E.RAZAO_SOCIAL EMPRESA, E.CGC CNPJ_EMPRESA, E.UF UF_EMPRESA,
       NVL(C.RAZAO_SOCIAL, NF.DEST_NOME) CLIENTE, C.CNPJ CNPJ_CLIENTE, C.CIDADE CIDADE_CLIENTE, C.UF UF_CLIENTE,
       R.SEQUENCIAL_ROMANEIO, R.QUANTIDADE_PALLET, R.PLACA_VEICULO, R.UF_PLACA,
       NVL(T.RAZAO_SOCIAL, T.NOME) TRANSPORTADORA
  FROM ZELTA_NFE.NOTA_FISCAL NF
  JOIN ZELTA_MAT.NOTA_SAIDA NS ON NS.ID_NOTA_FISCAL = NF.ID_NOTA_FISCAL
  JOIN ZELTA_VEN.ROMANEIO R ON R.SEQUENCIAL_ROMANEIO = NS.SEQUENCIAL_ROMANEIO
  JOIN ZELTA_FIS.EMPRESA E ON E.CODIGO_EMPRESA = NF.CODIGO_EMPRESA
  LEFT JOIN ZELTA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = NS.CODIGO_CLIENTE
  LEFT JOIN ZELTA_VEN.TRANSPORTADORA T ON T.CODIGO_TRANSPORTADORA = R.SEQUENCIAL_TRANSPORTADORA
 WHERE NF.ID_NOTA_FISCAL = :ID_NOTA_FISCAL
   AND NVL(R.QUANTIDADE_PALLET, 0) > 0)SQL";

// The column names passed in this file are plain ASCII, so the Latin-1 conversion loses nothing.
QString texto(const print::ReportContext& c, const char* campo) { return c.text(QString::fromLatin1(campo)); }

// A CNPJ with its dots, slash and dash; a blank or odd value as it stands.
QString cnpj(const print::ReportContext& c, const char* campo) {
    QString valor = texto(c, campo);
    // The test is made on what SomenteNumeros leaves, so a value without usable digits never
    // reaches FormataCNPJ. C.CNPJ is NULL when the left join finds no customer, which is one way a
    // blank arrives here.
    if (SomenteNumeros(valor).isEmpty()) return valor;
    return FormataCNPJ(valor);
}

} // namespace

// Opens the voucher query for one note. The SQL drops loads whose pallet count is null or zero, so
// an empty result is the normal answer for a load without pallets and mostrarValePallet must test
// for it.
void TF_eDoc_Nativo::abrirValePallet(double idNota) {
    // The query is a member and outlives the call, so the previous note's result is closed before
    // the text and the parameter are set again.
    Q_ValePallet.close();
    Q_ValePallet.sql().setText(QString::fromUtf8(kValePallet));
    Q_ValePallet.open({{QStringLiteral("ID_NOTA_FISCAL"), idNota}});
}

// Lays the whole form out in the detail band, so each data row gives one complete voucher. No
// column is read here: the expressions are lambdas over the report context, and the caller has to
// attach the data before the report is run.
std::unique_ptr<print::Report> TF_eDoc_Nativo::relatorioValePallet() {
    auto r = std::make_unique<print::Report>();
    r->title = QStringLiteral("Vale Pallet");
    r->printIfEmpty = false;
    const double largura = r->bandWidth();
    print::Band& d = r->detail;
    const QFont normal(QStringLiteral("Arial"), 10);
    QFont negrito(QStringLiteral("Arial"), 10);
    negrito.setBold(true);
    QFont titulo(QStringLiteral("Arial"), 16);
    titulo.setBold(true);

    // The company logo is read once, when the report is made.
    const QString logo = spdNFe_->DanfeSettings.LogotipoEmitente;
    // Left edge of the issuer's text: 0 without a logo, 100 once the 90 wide image is placed.
    double x = 0;
    // An empty path, a missing file or an image Qt cannot decode leaves the voucher without a logo
    // instead of stopping it.
    if (!logo.isEmpty() && QFile::exists(logo)) {
        const QImage imagem(logo);
        if (!imagem.isNull()) {
            d.addImage(QStringLiteral("imgLogo"), QRectF(0, 0, 90, 60), imagem);
            x = 100;
        }
    }
    // The width gives back what x takes, so the right edge stays at largura - 6: the text starts
    // at 106 beside a logo and at 6 without one.
    d.addExpression(QStringLiteral("txtEmpresa"), QRectF(x + 6, 6, largura - x - 12, 18),
                    [](const print::ReportContext& c) { return texto(c, "EMPRESA"); })
        .font = negrito;
    d.addExpression(QStringLiteral("txtCnpjEmpresa"), QRectF(x + 6, 26, largura - x - 12, 16),
                    [](const print::ReportContext& c) {
                        return QStringLiteral("CNPJ: ") + cnpj(c, "CNPJ_EMPRESA") + QStringLiteral(" - ") +
                               texto(c, "UF_EMPRESA");
                    })
        .font = normal;
    // Runs from 66 to 92, between the bottom of the logo at 60 and the first field row at 100.
    auto& cabecalho = d.addLabel(QStringLiteral("lblTitulo"), QRectF(0, 66, largura, 26), QStringLiteral("VALE PALLET"));
    cabecalho.font = titulo;
    cabecalho.alignment = Qt::AlignHCenter | Qt::AlignVCenter;

    // Array order is print order. An entry can be added without touching the rest, because
    // everything placed under the rows is measured from the y the loop ends with.
    const std::pair<const char*, std::function<QString(const print::ReportContext&)>> linhas[] = {
        {"Cliente", [](const print::ReportContext& c) { return texto(c, "CLIENTE"); }},
        {"CNPJ", [](const print::ReportContext& c) { return cnpj(c, "CNPJ_CLIENTE"); }},
        {"Cidade", [](const print::ReportContext& c) {
             // The dash is added only when there is a state, so a customer without one prints the
             // city alone.
             const QString uf = texto(c, "UF_CLIENTE");
             return texto(c, "CIDADE_CLIENTE") + (uf.isEmpty() ? QString() : QStringLiteral(" - ") + uf);
         }},
        {"Nota Fiscal", [](const print::ReportContext& c) {
             // The date is taken as a value and not as text, so that its format is fixed here and
             // the time of day is left out.
             return texto(c, "NUMERO_DOCUMENTO") + QStringLiteral(" - Série ") + texto(c, "SERIE") + QStringLiteral(" de ") +
                    c.value(QStringLiteral("DATA_EMISSAO")).toDateTime().toString(QStringLiteral("dd/MM/yyyy"));
         }},
        {"Chave de Acesso", [](const print::ReportContext& c) { return texto(c, "CHAVE_ACESSO"); }},
        {"Romaneio", [](const print::ReportContext& c) { return texto(c, "SEQUENCIAL_ROMANEIO"); }},
        {"Transportadora", [](const print::ReportContext& c) { return texto(c, "TRANSPORTADORA"); }},
        {"Placa", [](const print::ReportContext& c) {
             const QString uf = texto(c, "UF_PLACA");
             return texto(c, "PLACA_VEICULO") + (uf.isEmpty() ? QString() : QStringLiteral(" - ") + uf);
         }},
        {"Quantidade de Pallets", [](const print::ReportContext& c) { return texto(c, "QUANTIDADE_PALLET"); }},
    };
    // Rows are 16 high at a pitch of 18: the first is at 100, the ninth at 244, and y leaves the
    // loop at 262.
    double y = 100;
    int n = 0;
    for (const auto& [rotulo, valor] : linhas) {
        // The counter keeps the element names distinct: lblCampo0 with txtCampo0, then lblCampo1
        // with txtCampo1.
        d.addLabel(QStringLiteral("lblCampo%1").arg(n), QRectF(6, y, 130, 16), QString::fromUtf8(rotulo) + u':').font = negrito;
        d.addExpression(QStringLiteral("txtCampo%1").arg(n), QRectF(140, y, largura - 146, 16), valor).font = normal;
        y += 18;
        ++n;
    }
    d.addMemo(QStringLiteral("memDeclaracao"), QRectF(6, y + 6, largura - 12, 30),
              QStringLiteral("Declaro ter recebido os pallets acima, que me comprometo a devolver ao emitente ou a "
                             "trocar por igual quantidade na próxima entrega."),
              false)
        .font = normal;
    // With y at 262 the declaration ends at 298 and this line lies at 332, which leaves room to
    // sign above it.
    d.addLine(QStringLiteral("linAssinatura"), QPointF(largura / 2 - 130, y + 70), QPointF(largura / 2 + 130, y + 70));
    auto& assinatura =
        d.addLabel(QStringLiteral("lblAssinatura"), QRectF(largura / 2 - 130, y + 72, 260, 14), QStringLiteral("Assinatura e data do recebedor"));
    assinatura.font = normal;
    assinatura.alignment = Qt::AlignHCenter;
    // The frame comes last because its height depends on the final y: 262 + 96 = 358, just past
    // the signature caption that ends at 348.
    d.addBox(QStringLiteral("quadro"), QRectF(0, 0, largura, y + 96), 1.0);
    return r;
}

// Previews the voucher of the selection's current row only; it does not walk the other rows. A
// closed or empty selection and a note without pallets end quietly.
void TF_eDoc_Nativo::mostrarValePallet(db::Query& selecao) {
    try {
        if (!selecao.active() || selecao.isEmpty()) return;
        abrirValePallet(selecao.fieldByName("ID_NOTA_FISCAL").asFloat());
        if (Q_ValePallet.isEmpty()) return;
        const std::unique_ptr<print::Report> relatorio = relatorioValePallet();
        // The report keeps only the address of this local, so the pipeline and the open
        // Q_ValePallet must both last until Execute returns.
        print::DataSetPipeline dados(Q_ValePallet);
        relatorio->data = &dados;
        TF_Preview(this).Execute(*relatorio);
    } catch (const Abort&) {
        // Abort goes on to the caller, ahead of the handler below that swallows the other standard
        // exceptions.
        throw;
    } catch (const std::exception&) {
        // The voucher is a courtesy print: the send has been done and said so.
    }
}

} // namespace zelta
