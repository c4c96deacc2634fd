// The payment protocol of an incoming note, shared by both families.
#include "incoming/detail/ProtocoloPagamentoNota.h"

#include "frame/U_Preview.h"
#include "platform/db/Query.h"
#include "platform/print/DataPipeline.h"
#include "platform/print/Report.h"
#include "platform/ui/Dialogs.h"

#include <QScopeGuard>

#include <algorithm>

namespace zelta::detalhe_entrada {

namespace {

// N is the one note of the bind, and the WHERE picks the titles against it. A title of this note
// that the due dates of another note list is left out here and printed there. The outer
// parentheses matter: without them the ORIGEM test would bind to the second alternative alone. FAV
// is the payee, the title's supplier when no other is named; a bank code of 0 or null makes
// BANCO_FAV null, which is what MostraPartesProtocolo tests to hide the bank block.
const char* const kSqlProtocolo = R"(SELECT /*PRG #1754*/ X.* FROM (
SELECT T.SEQUENCIAL_TITULO_PAGAR CHAVE, E.CODIGO_ESPECIE, T.NUMERO_TITULO TITULO, T.DATA_VENCIMENTO, T.DATA_EMISSAO,
       T.CODIGO_EMPRESA, T.CODIGO_EMPRESA_LOCAL, T.CODIGO_BANCO, T.NUMERO_TITULO_BANCO,
       ZELTA.FORMATA_CNPJ(F.CGC) CNPJ_FORNECEDOR, F.CODIGO_FORNECEDOR || ' - ' || F.RAZAO_SOCIAL RAZAO_SOCIAL_FORNECEDOR,
       F.NOME_FANTASIA FANTASIA_FORNECEDOR, F.ENDERECO || ', ' || F.NUMERO ENDERECO_FORNECEDOR1,
       'CEP ' || F.CEP || ' - ' || F.BAIRRO || ' - ' || F.CIDADE || ' - ' || F.UF ENDERECO_FORNECEDOR2,
       N.ESPECIE, N.NUMERO_NOTA NOTA_ENTRADA, N.DATA_ENTRADA DATA_ENTRADA_NOTA,
       CAT.CODIGO_CATEGORIA || ' - ' || CAT.DESCRICAO CATEGORIA_NOTA,
       T.VALOR VALOR_TITULO, N.VALOR_TOTAL VALOR_NOTA, T.OBSERVACAO,
       FAV.NOME NOME_VENDEDOR_FAV,
       CASE WHEN NVL(FAV.CODIGO_BANCO, 0) = 0 THEN NULL ELSE FAV.CODIGO_BANCO || ' - ' || B.NOME END BANCO_FAV,
       FAV.CODIGO_AGENCIA CODIGO_AGENCIA_FAV, FAV.DIGITO_AGENCIA DIGITO_AGENCIA_FAV,
       FAV.CONTA_CORRENTE_FORNECEDOR CONTA_CORRENTE_FORNECEDOR_FAV, FAV.DIGITO_CONTA_CORRENTE DIGITO_CONTA_CORRENTE_FAV
  FROM ZELTA_FIN.TITULO_PAGAR T
  JOIN ZELTA_MAT.NOTA_ENTRADA N ON N.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA
  LEFT JOIN ZELTA_FIN.ESPECIE_TITULO E ON E.SEQUENCIAL_ESPECIE_TITULO = T.SEQUENCIAL_ESPECIE_TITULO
  LEFT JOIN ZELTA_MAT.FORNECEDOR F ON F.CODIGO_FORNECEDOR = T.CODIGO_FORNECEDOR
  LEFT JOIN ZELTA_MAT.FORNECEDOR FAV ON FAV.CODIGO_FORNECEDOR = NVL(T.CODIGO_FAVORECIDO, T.CODIGO_FORNECEDOR)
  LEFT JOIN ZELTA_FIN.BANCO B ON B.CODIGO_BANCO = FAV.CODIGO_BANCO
  LEFT JOIN ZELTA_MAT.CATEGORIA_NOTA_ENTRADA CAT ON CAT.CODIGO_CATEGORIA = N.SEQUENCIAL_CATEGORIA_ENTRADA
 WHERE (T.SEQUENCIAL_NOTA_ENTRADA = N.SEQUENCIAL_NOTA_ENTRADA
        AND NOT EXISTS (SELECT 1 FROM ZELTA_MAT.VENCIMENTOS_NOTA V WHERE V.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR)
        OR T.SEQUENCIAL_TITULO_PAGAR IN (SELECT V.SEQUENCIAL_TITULO_PAGAR FROM ZELTA_MAT.VENCIMENTOS_NOTA V
                                          WHERE V.SEQUENCIAL_NOTA_ENTRADA = N.SEQUENCIAL_NOTA_ENTRADA))
   AND NVL(T.ORIGEM, ' ') <> 'A') X
 ORDER BY X.DATA_VENCIMENTO, X.CHAVE)";

double mm(double v) { return v * 72.0 / 25.4; }

} // namespace

QString SqlProtocolo() { return QString::fromUtf8(kSqlProtocolo); }

// Lays out the block without reading data, so it can run before a pipeline is attached. The item
// names given here are the ones MostraPartesProtocolo looks up; renaming one means changing both.
void MontaProtocolo(print::Report& r) {
    r.title = QStringLiteral("Protocolo de Pagamento");
    r.marginsMm = QMarginsF(6.35, 6.35, 6.35, 6.35);
    print::Band& b = r.detail;
    b.height = mm(94.7);
    // Takes top before left, as the other helpers here do, while QRectF wants left first; the swap
    // happens inside.
    const auto caixa = [&b](const char* nome, double topo, double esquerda, double largura, double altura) {
        b.addBox(QString::fromLatin1(nome), QRectF(mm(esquerda), mm(topo), mm(largura), mm(altura)));
    };
    // The form's positions are measured for Arial; Liberation Sans keeps its widths.
    const auto estilo = [](print::ReportItem& i, int pontos, bool negrito) -> print::ReportItem& {
        i.font.setFamily(QStringLiteral("Liberation Sans"));
        i.font.setPointSize(pontos);
        i.font.setBold(negrito);
        return i;
    };
    // One text line is 4.2 mm high whatever its font size, so rows set closer than that overlap.
    const auto linha = [](double topo, double esquerda, double largura) {
        return QRectF(mm(esquerda), mm(topo), mm(largura), mm(4.2));
    };
    // Captions are read as UTF-8 because some carry accents. The item comes back by reference, so
    // a caller can go on changing it, as the italic of "Observações" does.
    const auto texto = [&](const char* nome, double topo, double esquerda, double largura, const char* t, int pontos = 8,
                           bool negrito = false) -> print::ReportItem& {
        return estilo(b.addLabel(QString::fromLatin1(nome), linha(topo, esquerda, largura), QString::fromUtf8(t)), pontos,
                      negrito);
    };
    // Same as `texto`, but the last string is a column of SqlProtocolo instead of a caption; a
    // column renamed in the query must be renamed here.
    const auto campo = [&](const char* nome, double topo, double esquerda, double largura, const char* f, int pontos = 8,
                           bool negrito = false) -> print::ReportItem& {
        return estilo(b.addField(QString::fromLatin1(nome), linha(topo, esquerda, largura), QString::fromLatin1(f)), pontos,
                      negrito);
    };
    // The frame ends at 2.9 + 88.4 = 91.3 mm, above the cut line at 93.1 and inside the 94.7 mm
    // band.
    caixa("shpBloco", 2.9, 1.1, 194.5, 88.4);
    texto("lblTitulo", 6.3, 3.7, 70, "Protocolo de Pagamento", 11, true);
    caixa("shpChave", 5.8, 78.8, 33.0, 6.0);
    texto("lblChave", 6.9, 79.6, 10, "Chave:");
    campo("dbChave", 6.9, 90.0, 21, "CHAVE");
    caixa("shpTitulo", 5.8, 113.0, 32.0, 6.0);
    campo("dbEspecie", 6.9, 114.3, 10, "CODIGO_ESPECIE", 8, true);
    campo("dbTitulo", 6.9, 124.5, 20, "TITULO", 8, true);
    caixa("shpVencimento", 5.0, 146.1, 48.0, 7.0);
    texto("lblVencimento", 6.1, 148.2, 22.5, "Vencimento:", 11, true);
    campo("dbVencimento", 6.1, 171.0, 23, "DATA_VENCIMENTO", 11, true);
    // Rows with a null label continue the supplier's lines above them, trade name and address, and
    // print the field alone.
    const struct {
        const char *rotulo, *texto, *campo;
        double topo, esquerda;
    } linhas[] = {{"lblCnpj", "CNPJ:", "CNPJ_FORNECEDOR", 16.7, 2.9},
                  {"lblFornecedor", "Fornecedor:", "RAZAO_SOCIAL_FORNECEDOR", 20.6, 2.9},
                  {nullptr, nullptr, "FANTASIA_FORNECEDOR", 24.6, 22.0},
                  {nullptr, nullptr, "ENDERECO_FORNECEDOR1", 28.6, 22.0},
                  {nullptr, nullptr, "ENDERECO_FORNECEDOR2", 32.5, 22.0},
                  {"lblNotaEntrada", "Nota Entrada:", "NOTA_ENTRADA", 38.1, 2.9},
                  {"lblDataEntrada", "Data Entrada:", "DATA_ENTRADA_NOTA", 42.1, 2.9},
                  {"lblCategoria", "Categoria:", "CATEGORIA_NOTA", 46.0, 2.9},
                  {"lblValorNota", "Valor Nota:", "VALOR_NOTA", 50.0, 2.9}};
    for (const auto& l : linhas) {
        if (l.rotulo) texto(l.rotulo, l.topo, l.esquerda, 19, l.texto);
        // The item is named "db" plus its column, which is how dbNOTA_ENTRADA is found below. The
        // temporary byte array lives until the call ends, so its pointer stays valid during it.
        campo((QByteArray("db") + l.campo).constData(), l.topo, 22.0, 118, l.campo);
    }
    // The note's number follows its species.
    b.item(QStringLiteral("dbNOTA_ENTRADA"))->expression = [](const print::ReportContext& c) {
        // Species "NFE" and number 1234 print as "NFE 1234".
        return c.text(QStringLiteral("ESPECIE")) + QLatin1Char(' ') + c.text(QStringLiteral("NOTA_ENTRADA"));
    };
    // The item was added as a plain field; its kind has to change too for the expression to take
    // the column's place.
    b.item(QStringLiteral("dbNOTA_ENTRADA"))->kind = print::ReportItem::Kind::Expression;
    const struct {
        const char *rotulo, *texto, *campo;
        double topo;
    } direita[] = {{"lblEmissao", "Emissão:", "DATA_EMISSAO", 16.7},
                   {"lblEmpresa", "Empresa:", "CODIGO_EMPRESA", 20.6},
                   {"lblEmpresaLocal", "Empresa Local", "CODIGO_EMPRESA_LOCAL", 24.6},
                   {"lblBanco", "Banco:", "CODIGO_BANCO", 28.6},
                   {"lblBoleto", "Número Boleto:", "NUMERO_TITULO_BANCO", 32.5}};
    // Right-hand column: the fields end at 167 + 28 = 195 mm, just inside the frame's edge at
    // 195.6.
    for (const auto& l : direita) {
        texto(l.rotulo, l.topo, 142.6, 24, l.texto);
        campo((QByteArray("db") + l.campo).constData(), l.topo, 167.0, 28, l.campo);
    }
    caixa("shpValor", 41.0, 146.1, 48.0, 7.0);
    campo("dbValorTitulo", 42.1, 147.0, 46, "VALOR_TITULO", 11, true).alignment = Qt::AlignRight | Qt::AlignTop;
    caixa("shpObservacao", 56.1, 3.7, 96.0, 22.0);
    print::ReportItem& obs = texto("lblObservacoes", 56.6, 4.5, 30, "Observações");
    obs.font.setItalic(true);
    // Sits within shpObservacao: 61.0 + 16.5 = 77.5 mm against the box's bottom at 78.1. Long
    // remarks wrap in it at 7 points, a size below the other fields.
    print::ReportItem& memo = b.addMemo(QStringLiteral("dbObservacao"), QRectF(mm(4.5), mm(61.0), mm(94.0), mm(16.5)),
                                        QString(), false);
    memo.field = QStringLiteral("OBSERVACAO");
    memo.wordWrap = true;
    memo.font.setFamily(QStringLiteral("Liberation Sans"));
    memo.font.setPointSize(7);
    texto("lblVendedor", 56.6, 102.4, 16, "Vendedor:");
    campo("dbVendedor", 56.6, 118.0, 76, "NOME_VENDEDOR_FAV");
    caixa("shpBancoFav", 60.9, 102.4, 92.0, 17.0);
    texto("lblBancoFav", 61.6, 103.2, 16, "Banco:");
    campo("dbBancoFav", 61.6, 118.0, 75, "BANCO_FAV");
    texto("lblAgenciaFav", 66.6, 103.2, 16, "Agência:");
    campo("dbAgenciaFav", 66.6, 118.0, 30, "CODIGO_AGENCIA_FAV");
    texto("lblDigAgenciaFav", 66.6, 150.0, 14, "Dígito:");
    campo("dbDigAgenciaFav", 66.6, 164.0, 20, "DIGITO_AGENCIA_FAV");
    texto("lblContaFav", 71.6, 103.2, 16, "Conta:");
    campo("dbContaFav", 71.6, 118.0, 30, "CONTA_CORRENTE_FORNECEDOR_FAV");
    texto("lblDigContaFav", 71.6, 150.0, 14, "Dígito:");
    campo("dbDigContaFav", 71.6, 164.0, 20, "DIGITO_CONTA_CORRENTE_FAV");
    int assinatura = 0;
    // Three signature lines of 52 mm: 9 to 61, 72 to 124 and 136 to 188 mm. The counter gives each
    // line and caption a name of its own.
    for (const auto& [esquerda, legenda] : {std::pair{9.0, "Recepção"}, std::pair{72.0, "Conferência"},
                                            std::pair{136.0, "Autorização"}}) {
        const QString n = QString::number(++assinatura);
        b.addLine(QStringLiteral("linAssinatura") + n, QPointF(mm(esquerda), mm(81.0)), QPointF(mm(esquerda + 52), mm(81.0)));
        print::ReportItem& l = b.addLabel(QStringLiteral("lblAssinatura") + n,
                                          QRectF(mm(esquerda), mm(85.2), mm(52), mm(4.2)), QString::fromUtf8(legenda));
        estilo(l, 8, false);
        l.alignment = Qt::AlignHCenter | Qt::AlignTop;
    }
    // The 12.7 mm taken off the width are the left and right margins of 6.35 mm set above;
    // changing the margins means changing this too.
    b.addLine(QStringLiteral("linCorte"), QPointF(0, mm(93.1)), QPointF(r.pageSize().width() - mm(12.7), mm(93.1)), 0.3);
}

int BlocosPorPagina(const print::Report& r) {
    // The blocks are all one height: which block of its page a title is follows from its row.
    const double corpo = r.pageSize().height() - mm(r.marginsMm.top() + r.marginsMm.bottom());
    // The division is cut down to whole blocks, so room for 1.9 blocks counts as 1. A block taller
    // than the page body still counts as 1, which keeps the result usable as a divisor.
    return std::max(1, int(corpo / r.detail.height));
}

// Sets visibility both ways, since the same items serve block after block: a part hidden for one
// title has to come back for the next. `blocoNaPagina` counts from 1.
void MostraPartesProtocolo(print::Band& b, const print::ReportContext& c, int blocoNaPagina) {
    // Two blocks fill a page: the second one's cut line would fall on the page's edge.
    b.item(QStringLiteral("linCorte"))->visible = blocoNaPagina != 2;
    // Blank text counts as no seller, so the caption does not stand alone.
    const bool vendedor = !c.text(QStringLiteral("NOME_VENDEDOR_FAV")).trimmed().isEmpty();
    b.item(QStringLiteral("lblVendedor"))->visible = vendedor;
    b.item(QStringLiteral("dbVendedor"))->visible = vendedor;
    const bool banco = !c.text(QStringLiteral("BANCO_FAV")).trimmed().isEmpty();
    // Box, captions and fields of the bank go together; a new item in that block belongs in this
    // list as well.
    for (const char* n : {"shpBancoFav", "lblBancoFav", "dbBancoFav", "lblAgenciaFav", "dbAgenciaFav", "lblDigAgenciaFav",
                          "dbDigAgenciaFav", "lblContaFav", "dbContaFav", "lblDigContaFav", "dbDigContaFav"})
        b.item(QString::fromLatin1(n))->visible = banco;
}

void MascarasProtocolo(db::Query& q, bool comConfiguracao, int pais) {
    // The second section of the mask shows a negative value in parentheses instead of with a minus
    // sign.
    for (const char* c : {"VALOR_TITULO", "VALOR_NOTA"})
        q.fieldByName(c).setDisplayFormat(QStringLiteral("#,0.00;(#,0.00)"));
    // Without the configuration row the title and note numbers keep their default display.
    if (!comConfiguracao) return;
    const bool paraguai = pais == 5860;
    q.fieldByName("TITULO").setDisplayFormat(paraguai ? QStringLiteral("000-###-#######-#;0;") : QStringLiteral("#;0;"));
    if (paraguai) q.fieldByName("NOTA_ENTRADA").setDisplayFormat(QStringLiteral("000-###-#######;0;_"));
}

// `q` must already hold a statement with the :SEQUENCIAL_NOTA_ENTRADA bind, as SqlProtocolo gives;
// `monta` runs once, and not at all when there are no titles.
void ImprimeProtocolo(QWidget* dono, db::Query& q, const QVariant& nota,
                      const std::function<void(print::Report&)>& monta) {
    q.close();
    q.open({{QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"), nota}});
    q.last();
    q.first();
    if (q.isEmpty()) {
        q.close();
        ui::Dialogs::messageDlg(QStringLiteral("Não existe Protocolo a ser impresso!"), ui::mtWarning, ui::mbOK);
        return;
    }
    // Set up after the empty case, which closes the query itself. From here on the query closes on
    // leaving, by return or by exception.
    const auto fecha = qScopeGuard([&q] { q.close(); });
    // Declaration order counts: locals go in reverse, so the report goes before the pipeline it
    // points to, and both before the guard closes the query.
    print::DataSetPipeline dados(q);
    print::Report relatorio;
    monta(relatorio);
    relatorio.data = &dados;
    TF_Preview(dono).Execute(relatorio);
}

} // namespace zelta::detalhe_entrada
