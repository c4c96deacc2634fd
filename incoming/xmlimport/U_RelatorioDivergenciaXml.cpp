// The divergence report of supplier-XML imports, which both import families
// print from their mapping windows.
#include "incoming/xmlimport/U_RelatorioDivergenciaXml.h"

#include "frame/U_ZELTA.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/print/Report.h"

namespace zelta {

// Lays out the divergence report, fills its logo and user name before a print, and opens the query
// that feeds it. The three functions are tied by names: the column table here must use field names
// that AbreDivergenciaXml selects, and AntesImprimirDivergenciaXml finds the logo and the user
// label by the item names given here. The company name in the header is read from row 0 of the
// report's data, so the query has to be open on the wanted company when the report prints.
void MontaRelatorioDivergenciaXml(print::Report& r) {
    r.title = QStringLiteral("Divergências da importação do XML");
    r.marginsMm = QMarginsF(6.35, 6.35, 6.35, 6.35);
    const double w = r.bandWidth();
    QFont titulo(QStringLiteral("DejaVu Sans"), 11, QFont::Bold);
    r.pageHeader.height = 92;
    r.pageHeader.addImage(QStringLiteral("ppImageLogo"), QRectF(0, 0, 90, 45), QImage());
    r.pageHeader
        .addLabel(QStringLiteral("ppLabelTitulo"), QRectF(100, 4, w - 100, 18),
                  QStringLiteral("RELATÓRIO DE DIVERGENCIAS DA IMPORTAÇÃO DO XML DA NFe - ENTRADA"))
        .font = titulo;
    r.pageHeader.addLabel(QStringLiteral("ppLabelEmpresa"), QRectF(100, 28, 50, 14), QStringLiteral("Empresa:"));
    // Every row is of the one company: the header names it from the first.
    r.pageHeader.addExpression(
        QStringLiteral("ppDBTextEmpresa"), QRectF(152, 28, w - 152, 14), [](const print::ReportContext& c) {
            // With no divergences there is no row 0 to read, so the company name prints blank.
            return c.data && c.data->rowCount() > 0 ? c.data->text(0, QStringLiteral("RAZAO_SOCIAL")) : QString();
        });
    // Each x is the previous column's x plus its width: 95 + 80 = 175, 175 + 70 = 245, 245 + 190 =
    // 435. The last column takes what is left of the band, so changing a width means moving the
    // columns after it.
    const struct {
        const char* titulo;
        const char* campo;
        double x, largura;
    } colunas[] = {{"Data Importação", "DATA_IMPORTACAO", 0, 95},
                   {"Usuário", "USUARIO_IMPORTACAO", 95, 80},
                   {"Cód. Divergencia", "CODIGO_RETORNO_SEFAZ", 175, 70},
                   {"Descrição Divergencia", "DESCRICAO_SEFAZ", 245, 190},
                   {"Chave NFe", "CHAVE_NFE", 435, w - 435}};
    r.detail.height = 14;
    for (const auto& c : colunas) {
        // Heading and field share x and width, which keeps each title above its values.
        r.pageHeader.addLabel(QStringLiteral("ppLabel") + QString::fromLatin1(c.campo), QRectF(c.x, 70, c.largura, 14),
                              QString::fromUtf8(c.titulo));
        r.detail.addField(QStringLiteral("ppDBText") + QString::fromLatin1(c.campo), QRectF(c.x, 0, c.largura, 14),
                          QString::fromLatin1(c.campo));
    }
    // The headings end at 70 + 14 = 84, so the rule at 88 runs below them and still inside the
    // band height of 92.
    r.pageHeader.addLine(QStringLiteral("ppLineCabecalho"), QPointF(0, 88), QPointF(w, 88));
    r.pageFooter.height = 20;
    r.pageFooter.addLine(QStringLiteral("ppLineRodape"), QPointF(0, 1), QPointF(w, 1));
    r.pageFooter.addLabel(QStringLiteral("ppLabelSistema"), QRectF(0, 4, 160, 14),
                          QStringLiteral("Sistemas Corporativos - ZELTA"));
    r.pageFooter.addLabel(QStringLiteral("ppLabelUsuario"), QRectF(165, 4, 140, 14), QStringLiteral("Usuário:"));
    r.pageFooter.addSysData(QStringLiteral("ppSystemVariableEmissao"), QRectF(310, 4, 150, 14),
                            print::SysVar::PrintDateTime, QStringLiteral("Emissão: "));
    r.pageFooter
        .addSysData(QStringLiteral("ppSystemVariablePagina"), QRectF(w - 80, 4, 80, 14), print::SysVar::PageNofM)
        .alignment = Qt::AlignRight | Qt::AlignTop;
}

void AntesImprimirDivergenciaXml(print::Report& report, bool& logoCarregado) {
    print::ReportItem* logo = report.pageHeader.item(QStringLiteral("ppImageLogo"));
    if (!logoCarregado && logo && logo->visible) {
        // Set before the load is tried, so a logo that fails to load is not tried again at the
        // next print. A hidden logo leaves the flag down.
        logoCarregado = true;
        // No logo leaves the place empty; the report goes on without it.
        try {
            logo->image = LogotipoEmpresa();
        } catch (const std::exception&) {
            logo->image = QImage();
        }
    }
    // Replaces the bare "Usuário:" of the layout at every call, so the name follows the user
    // connected at that moment.
    if (print::ReportItem* usuario = report.pageFooter.item(QStringLiteral("ppLabelUsuario")))
        usuario->text = QStringLiteral("Usuário: ") + UsuarioAtual();
}

void AbreDivergenciaXml(db::Query& q, const QVariant& empresa) {
    q.close();
    // The joins are inner ones: a divergence whose return code has no description row does not
    // appear. "Today" is the database server's day, from midnight on, because both dates are
    // truncated.
    q.open(
        QStringLiteral("SELECT /*PRG #1766*/ D.DATA_IMPORTACAO, D.USUARIO_IMPORTACAO, D.CHAVE_NFE, D.CODIGO_EMPRESA, "
                       "D.CODIGO_RETORNO_SEFAZ, S.DESCRICAO_SEFAZ, E.RAZAO_SOCIAL "
                       "FROM ZELTA_MAT.DIVERGENCIA_XML D, ZELTA_MAT.DIVERGENCIAS_SEFAZ S, ZELTA_FIS.EMPRESA E "
                       "WHERE S.CODIGO_RETORNO_SEFAZ = D.CODIGO_RETORNO_SEFAZ AND E.CODIGO_EMPRESA = D.CODIGO_EMPRESA "
                       "AND D.CODIGO_EMPRESA = :CODIGO_EMPRESA AND TRUNC(D.DATA_IMPORTACAO) = TRUNC(SYSDATE) "
                       "ORDER BY D.DATA_IMPORTACAO"),
        {{QStringLiteral("CODIGO_EMPRESA"), empresa}});
    // Set after the open, when the field exists; minutes are written nn because mm is the month.
    q.fieldByName("DATA_IMPORTACAO").setDisplayFormat(QStringLiteral("dd/mm/yyyy hh:nn"));
}

} // namespace zelta
