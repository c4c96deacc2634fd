// The import window's save ("&Importar"): the checks made before anything is
// written, the checks at the start of the transaction, and the writing of the
// incoming invoice, its items and the mappings remembered for the next import
// of the supplier. One save either writes all of it or nothing.
#include "incoming/xmlimport/U_Nota_Entrada_DE_PARA_Produtos_V3_Novo.h"

#include "frame/CustoMedioNotaEntradaAnterior.h"
#include "incoming/detail/RateioNotaEntrada.h"
#include "frame/U_DataModule_Library.h"
#include "frame/U_Texto.h"
#include "frame/U_ZELTA.h"
#include "incoming/detail/U_Nota_Entrada_Detalhe_Novo.h"
#include "incoming/list/U_Dados_XML_Novo.h"
#include "incoming/list/U_Nota_Entrada_Consultas.h"
#include "incoming/list/U_Nota_Entrada_Novo.h"
#include "incoming/xmlimport/RegrasGravacaoXml.h"
#include "incoming/xmlimport/U_ImportacaoXmlChave.h"
#include "platform/core/Decimal.h"
#include "platform/core/Exception.h"
#include "platform/core/NumberFormat.h"
#include "platform/db/Transaction.h"
#include "platform/db/Values.h"
#include "platform/net/Xml.h"
#include "platform/ui/NumberText.h"
#include "platform/ui/Dialogs.h"

#include <QScopeGuard>
#include <QTimer>
#include <algorithm>

namespace zelta {

namespace xml = net::xml;
using Janela = TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo;
using Binds = QList<std::pair<QString, QVariant>>;

namespace {

// A number of the document as its XML writes it (decimal point); empty is 0.
core::Decimal decimalXml(const QString& texto) {
    // Blank and unreadable text both give 0, so a badly written number raises nothing here. The
    // point is the decimal separator: "1234.50" gives 1234.50. The value stays a Decimal all the
    // way to the statement, which keeps cents exact.
    const QString t = texto.trimmed();
    return t.isEmpty() ? core::Decimal() : core::Decimal::tryParse(t).value_or(core::Decimal());
}
// The same as the exact value a statement binds.
QVariant numeroXml(const QString& texto) { return decimalXml(texto).toVariant(); }

// Pads on the left to three characters, the width under which the ICMS and IPI situations are
// looked up: "41" gives "041", an empty code gives "000". A longer code is returned whole, because
// rightJustified does not cut unless told to.
QString zeros3(const QString& codigo) { return codigo.trimmed().rightJustified(3, u'0'); }

// The query is closed before its text changes, and the text is set before the values because
// paramByName looks for names in that text. The same query is returned unexecuted, so the caller
// decides between open() for a SELECT and execSql() for a write.
db::Query& executa(db::Query& q, const QString& sql, const Binds& binds) {
    q.close();
    q.sql().setText(sql);
    for (const auto& [nome, valor] : binds) q.paramByName(nome).setValue(valor);
    return q;
}

// Tests for a row, not for a value. The query goes to the same DataBaseName as the transaction of
// B_GravaClick, so rows written earlier in the save are part of what it looks at.
bool existe(const QString& sql, const Binds& binds) {
    db::Query q(DataBaseName());
    executa(q, sql, binds).open();
    return !q.isEmpty();
}

// Executes without committing. During a save the row stands or falls with the transaction
// B_GravaClick opened, so a new writing step needs no undo of its own as long as it writes through
// here.
void grava(const QString& sql, const Binds& binds) {
    db::Query q(DataBaseName());
    executa(q, sql, binds).execSql();
}

// The trim serves only the test: "   " becomes NULL, while " AB " is bound with its spaces.
QVariant nuloSeVazio(const QString& texto) { return texto.trimmed().isEmpty() ? QVariant() : QVariant(texto); }

} // namespace

// Answers for the row RxMemoryData stands on, so the caller must have moved the cursor with
// setRecNo first.
bool Janela::itemMarcado() const { return gravacaoxml::linhaAgrupada(RxMemoryData); }

// "ProdutoPara; AgruparMaterial": the marked rows after the others of their product.
QList<int> Janela::ordemItensGravacao() { return gravacaoxml::ordemLinhas(RxMemoryData, true); }

// NVL reads an unset flag as 0, and the value must be exactly 1 for the purchase order to be
// demanded; a category without the flag is therefore not blocked.
bool Janela::verificaObrigatorioOrdemCompra(double categoria) {
    return db::Query::scalar(QStringLiteral("SELECT /*PRG #1766*/ NVL(OBRIGATORIO_ORDEM_COMPRA, 0) FROM ZELTA_MAT.CATEGORIA_NOTA_ENTRADA "
                                            "WHERE CODIGO_CATEGORIA = :CATEGORIA_ENTRADA"),
                             {{QStringLiteral("CATEGORIA_ENTRADA"), categoria}}, 0)
               .toInt() == 1;
}

// Does not return: it ends in an Exception when unattended, and otherwise in the abort that
// follows the box. Callers rely on this and put no return after it, so a path that came back would
// let a refused save go on. The focus is set before the abort, to leave the clerk on the field to
// correct.
void Janela::recusaGravacao(const QString& texto, QWidget* foco, const QString& legenda) {
    const QString t = geracao_.gravacaoEmCaixas && geracao_.avisosAposNumero ? nNF + QStringLiteral(" - ") + texto : texto;
    if (ImportacaoEmLote) throw Exception(t);
    ui::Dialogs::messageBox(t, legenda, ui::MB_ICONINFORMATION);
    if (foco) foco->setFocus();
    zelta::abort();
}

// The counterpart of recusaGravacao for refusals that are a box in some generations and a plain
// failure in the others. The Exception is wrapped later by B_GravaClick in its own words, whereas
// after the box the abort ends the save with nothing more said. No document number is put before
// the text and no focus moves.
void Janela::recusaGravacaoDlg(const QString& texto, ui::MsgDlgType tipo) {
    if (!geracao_.gravacaoEmCaixas || ImportacaoEmLote) throw Exception(texto);
    ui::Dialogs::messageDlg(texto, tipo, ui::mbOK);
    zelta::abort();
}

// Nothing is written here, and the first failed check ends the save. Later checks build on earlier
// ones: the comparison with the contract's due date, for example, needs the entry date already
// found valid.
void Janela::verificaAntesDeGravar() {
    // Taken once, so that both dates are judged against the same day even if midnight passes
    // between the checks.
    const QDate hoje = QDate::currentDate();
    const QDate entrada = edt_Data->date();
    // C1-C4: the dates and the category.
    if (!entrada.isValid()) recusaGravacao(QStringLiteral("Operação não realizada! Data Entrada deve ser informada"), edt_Data);
    // Today itself is accepted; tomorrow is the first date refused.
    if (entrada > hoje) recusaGravacao(QStringLiteral("Operação não realizada! Data Entrada não pode ser superior a data atual."), edt_Data);
    const QDate emissao = edt_DataEmi->date();
    // An invalid date and a future one share this message, and the validity test comes first
    // because comparing an invalid QDate with today says nothing useful.
    if (!emissao.isValid() || emissao > hoje)
        recusaGravacao(QStringLiteral("Operação não realizada! Data Emissão não pode ser superior a data atual ou Data Emissão não "
                                      "informada."),
                       edt_DataEmi);
    // The fallback 0 makes an empty or unreadable category look the same as a typed 0, so one test
    // refuses all three.
    const double categoria = TextoParaNumero(edt_CategoriaEntrada->text(), 0);
    if (categoria == 0)
        recusaGravacao(QStringLiteral("Operação não realizada! Categoria de Entrada deve ser informada."), edt_CategoriaEntrada);
    // The other generations ask for no source documents.
    if (geracao_.gravacaoEmCaixas) return;
    // C5-C8: the source documents the category asks for.
    if (!gbOrdemCompra->isHidden() && verificaObrigatorioOrdemCompra(categoria) && RxMemoryOrdemCompra.isEmpty())
        recusaGravacao(QStringLiteral("Operação não realizada! Ordem de Compra deve ser preenchida, pois na Categoria Informada é "
                                      "Obrigatório."));
    // The contract is compulsory for such a category, and its due date is optional.
    if (contrato_despesa == 1) {
        bool inteiro = false;
        // toLongLong clears the flag for "", "12A" and a number too large for the type, while "0"
        // converts and needs the second test. gravaNotaEntrada converts the same text again
        // without testing it, so this is where an unusable number must be stopped.
        const qlonglong contrato = edtContrato->text().trimmed().toLongLong(&inteiro);
        if (!inteiro || contrato == 0)
            recusaGravacao(QStringLiteral("Operação não realizada! Contrato de Despesa deve ser preenchido, pois na Categoria "
                                          "Informada é Obrigatório."));
        // An empty due date passes. A due date equal to the entry date passes too: with entry on
        // the 10th, the 10th is accepted and the 9th refused.
        if (edtDataVencimento->date().isValid() && edtDataVencimento->date() < entrada)
            recusaGravacao(QStringLiteral("Operação não realizada! A data de entrada da nota não pode ser maior que a data de "
                                          "vencimento da parcela do título do contrato"));
    }
    if (ordem_compra_animais == 1 && RxMemoryOcAnimais.isEmpty())
        recusaGravacao(QStringLiteral("Operação não realizada! Uma Ordem de Compra de Animais deve ser informada, pois na Categoria "
                                      "Informada é Obrigatório."));
    if (solicita_boletim_ocorrencia == 1 && RxMemoryBO.isEmpty())
        recusaGravacao(QStringLiteral("Operação não realizada! Um Boletim de Ocorrência deve ser informado, pois na Categoria Informada "
                                      "é Obrigatório."));
    // C9: the current title's supplier.
    if (!RxMTitulos.isEmpty() && RxMTitulos.fieldByName("Fornecedor").asFloat() != codFornecNf) {
        const QString pergunta = QStringLiteral("O Fornecedor informado no Título a Pagar é diferente do Fornecedor da Nota de Entrada.\r"
                                                "Deseja realmente importar a nota, sendo o fornecedor do título diferente do fornecedor da nota?");
        // Nobody can answer during an unattended import, so the question itself becomes the
        // failure's text. With a clerk present, anything but Yes, closing the box included, leads
        // to the refusal.
        if (ImportacaoEmLote) throw Exception(pergunta);
        if (ui::Dialogs::messageDlg(pergunta, ui::mtConfirmation, ui::mbYesNo) != ui::mrYes)
            recusaGravacao(QStringLiteral("Operação não realizada!"));
    }
    // C10: a CT-e's referenced documents must be in the system and usable.
    if (TipoDocumentoXML == QLatin1String("CTe")) {
        db::MemDataset& d = RxMemoryDocRelacionados;
        const QString docs = QStringLiteral("\"Documentos Referenciados\"");
        // The first document with a problem ends the save, so the clerk is told of one key at a
        // time, in the order of the dataset.
        for (d.first(); !d.eof(); d.next()) {
            const QString chave = d.fieldByName("chaveacesso").asString();
            // Refills Q_BuscaNotaEntradaSaida for this key. The lines below read that shared
            // query, so the call has to be made again for each document before they run.
            buscaNotaEntradaSaida(chave);
            QString erro;
            if (Q_BuscaNotaEntradaSaida.isEmpty()) {
                erro = QStringLiteral("Atenção! Não foi encontrada a Nota de Entrada ou Saída correspondente a Nota informada em ") + docs +
                       QStringLiteral("!\rChave de acesso: ") + chave + QStringLiteral("\rÉ necessário lança-la primeiro.");
            } else {
                const QString tipo = Q_BuscaNotaEntradaSaida.fieldByName("TIPO").asString();
                const QString situacao = Q_BuscaNotaEntradaSaida.fieldByName("SITUACAO").asString();
                if (tipo == QLatin1String("E") && situacao != QLatin1String("F"))
                    erro = QStringLiteral("Atenção! A Nota de Entrada correspondente a Nota informada em ") + docs +
                           QStringLiteral(" não está \"FECHADA\"!\rChave de acesso: ") + chave +
                           QStringLiteral("\rÉ necessário fechar essa nota primeiro.");
                else if (tipo == QLatin1String("S") && situacao != QLatin1String("I"))
                    erro = QStringLiteral("Atenção! A Nota de Saida correspondente a Nota informada em ") + docs +
                           QStringLiteral(" não está \"AUTORIZADA\"!\rChave de acesso: ") + chave +
                           QStringLiteral("\rÉ necessário verificar a situação da nota primeiro.");
            }
            if (erro.isEmpty()) continue;
            // The message is already complete, so it goes out as it is, without the document
            // number that recusaGravacao may put in front.
            if (ImportacaoEmLote) throw Exception(erro);
            ui::Dialogs::messageDlg(erro, ui::mtError, ui::mbOK);
            zelta::abort();
        }
    }
}

QString Janela::descricaoItemXml(const QDomElement& det) { return gravacaoxml::descricaoItemNFe(det); }

void Janela::verificaItensDaGravacao() {
    // These checks move the cursor of RxMemoryData, and B_GravaClick posts a pending edit before
    // calling, so that a value the clerk has just typed is seen. Depending on the generation the
    // call comes before the transaction or as its first check; both places need the method to
    // write nothing.
    db::MemDataset& r = RxMemoryData;
    // Half a note is never written: each of the document's items (a CT-e's components) has its row.
    if (TipoDocumentoXML == QLatin1String("NFe")) {
        // An empty text means accepted. itemNaoMapeado_ goes along so that an item which could not
        // be loaded into a row is refused as well, not silently left out of the invoice.
        if (const QString recusa = gravacaoxml::recusaItensNFe(r, raiz(), itemNaoMapeado_); !recusa.isEmpty())
            recusaGravacao(recusa);
    } else if (!itemNaoMapeado_.isEmpty()) {
        recusaGravacao(gravacaoxml::recusaItemNaoCarregado(itemNaoMapeado_));
    }
    // C11-C13, in the order of the products, the quantity rows after the others.
    static const std::pair<const char*, const char*> obrigatorios[] = {
        {"ProdutoPara", "Existe campo Para do produto que deve ser informado."},
        {"CfopPara", "Existe campo Para do CFOP que deve ser informado."},
        {"IcmsPara", "Existe campo Para do ICMS que deve ser informado."},
        {"IpiPara", "Existe campo Para do IPI que deve ser informado."},
        {"CofinsPara", "Existe campo Para do Pis/Cofins que deve ser informado."},
    };
    // The product's box is captioned in lower case, as the clerks know it.
    auto legenda = [](const char* campo) {
        // Wrapping the name in string_view compares characters. Comparing two const char* with ==
        // would compare addresses, which need not be equal for equal texts.
        return campo == std::string_view("ProdutoPara") ? QStringLiteral("informação") : QStringLiteral("Informação");
    };
    // Here the field is the outer loop, which decides what the clerk hears first: if row 1 lacks
    // CfopPara and row 5 lacks ProdutoPara, the product of row 5 is reported first. Marked rows
    // are tested like the others, and the return leaves out the CFOP and remittance checks further
    // down.
    if (geracao_.verificaCamposAntesDaTransacao) {
        // One field at a time over the whole table, in the table's own order.
        for (const auto& [campo, texto] : obrigatorios)
            for (int i = 1; i <= r.rowCount(); ++i) {
                // Record numbers start at 1, hence the loop from 1 to rowCount() inclusive.
                r.setRecNo(i);
                if (r.fieldByName(campo).asString().trimmed().isEmpty())
                    recusaGravacao(QString::fromUtf8(texto), nullptr, legenda(campo));
            }
        return;
    }
    // Here the row is the outer loop, so all fields of one row are tested before the next row. The
    // same missing CfopPara in row 1 and ProdutoPara in row 5 are reported according to which row
    // comes first in the saving order.
    for (int registro : ordemItensGravacao()) {
        r.setRecNo(registro);
        // A marked row only adds to the item of its product, so its own product, CFOP and tax
        // fields are not demanded. The remittance note below is demanded of it too, because rows
        // are grouped by that note.
        if (!itemMarcado()) {
            for (const auto& [campo, texto] : obrigatorios)
                if (r.fieldByName(campo).asString().trimmed().isEmpty())
                    recusaGravacao(QString::fromUtf8(texto), nullptr, legenda(campo));
            verificaCfopEntrada();
            const QString cfop = r.fieldByName("CfopPara").asString();
            // Counts characters, not digits: "110" is refused and "1102" passes. An empty CFOP
            // does not get this far, having been refused by the loop above.
            if (geracao_.cfopQuatroDigitos && cfop.size() < 4)
                recusaGravacaoDlg(QStringLiteral(" - O Campo CFOP Para ") + cfop +
                                      QStringLiteral(" não pode ser menor que 4 dígitos."),
                                  ui::mtWarning);
        }
        // Tests for null, not for 0. gravaItens later turns a 0 into NULL when it writes the item,
        // so a 0 gets through both places without naming a note.
        if (vRealizaApontamentoRetornoNotaRemessa == 1 && r.fieldByName("SequencialNotaSaida").isNull())
            recusaGravacao(QStringLiteral("Existe campo Nota Remessa que deve ser informado."));
    }
}

void Janela::verificaDistribuicaoContraItens() {
    // C15: per direct-application material, its lines add up to its items.
    db::MemDataset& d = RxMDistribuicaoCusto;
    // The lines are copied and summed from the copy, which stays filled after the check. It must
    // be emptied first: on a second press of the button the lines of the first attempt would
    // otherwise be counted again, doubling the sums.
    db::MemDataset& aux = RxMDistribuicaoCustoAux;
    // A filter still on the grid would hide lines from the loop below, and the sums would then
    // come out short for no visible reason. The filter is not switched back on here.
    d.setFiltered(false);
    aux.emptyTable();
    for (d.first(); !d.eof(); d.next()) {
        aux.append();
        for (const char* c : {"id_item", "ProdutoPara", "CodigoAlmoxarifado", "CodigoContaContabil", "Valor"})
            aux.fieldByName(c).setValue(d.fieldByName(c).value());
        // Copied only when filled, so that a missing cost object stays null in the copy.
        if (!d.fieldByName("CodigoObjetoCusto").isNull())
            aux.fieldByName("CodigoObjetoCusto").setValue(d.fieldByName("CodigoObjetoCusto").value());
        aux.post();
    }
    db::MemDataset& r = RxMemoryData;
    QStringList produtos;
    // Collects each product once, as soon as one of its rows is a direct application. The name
    // list keeps the order of the rows, so the first difference reported is that of the first such
    // product.
    for (r.first(); !r.eof(); r.next()) {
        const QString p = r.fieldByName("ProdutoPara").asString();
        if (r.fieldByName("AplicacaoDireta").asInteger() == 1 && !produtos.contains(p)) produtos << p;
    }
    for (const QString& produto : produtos) {
        // For each product the two sums must agree to the cent. Items of 100.00 and 50.50 make
        // 150.50; lines of 75.25 and 75.25 agree, lines of 75.25 and 75.24 are refused.
        // ValorIcmsST enters the items' side only when custoComIpiST is set, so the code that
        // fills the lines has to follow the same rule.
        core::Decimal itens, linhas;
        for (r.first(); !r.eof(); r.next())
            if (r.fieldByName("ProdutoPara").asString() == produto)
                itens = itens + r.fieldByName("ProdutoValorLiquido").asDecimal() +
                        (geracao_.custoComIpiST ? r.fieldByName("ValorIcmsST").asDecimal() : core::Decimal());
        for (aux.first(); !aux.eof(); aux.next())
            if (aux.fieldByName("ProdutoPara").asString() == produto)
                linhas = linhas + aux.fieldByName("Valor").asDecimal();
        // In cents: a difference below one unit is a difference all the same.
        if (itens.rounded(2) == linhas.rounded(2)) continue;
        if (geracao_.gravacaoEmCaixas)
            recusaGravacaoDlg(QStringLiteral("Valor da Distribuição Financeira não confere com os itens da nota. Item:") + produto,
                              ui::mtWarning);
        // This wording gives both sums, and B_GravaClick adds its own opening to it; the leading "
        // - " belongs to the text. The box above ends the save itself, so this line is reached by
        // the other generations alone.
        throw Exception(QStringLiteral(" - Valor da Distribuição Financeira ") + linhas.toString() +
                            QStringLiteral(" não confere com os itens da nota. Item:") + produto + QStringLiteral(" = ") + itens.toString());
    }
}

void Janela::verificaEmitente() {
    // C16: the titles add up to the document's total.
    if (!RxMTitulos.isEmpty()) {
        // Without titles there is nothing to compare and the check is skipped. Three titles of
        // 333.33 add up to 999.99 and are refused against a total of 1000.00, so one of them has
        // to carry the odd cent: 333.34.
        core::Decimal soma;
        for (RxMTitulos.first(); !RxMTitulos.eof(); RxMTitulos.next())
            soma = soma + RxMTitulos.fieldByName("Valor").asDecimal();
        // The total comes from the document's own text, not from the rows on screen, so editing an
        // item does not change what the titles must reach.
        const core::Decimal total = decimalXml(ValorTotal);
        if (soma.rounded(2) != total.rounded(2) && geracao_.gravacaoEmCaixas)
            recusaGravacao(QStringLiteral("Valor dos Títulos não confere com os itens da nota."), nullptr, QStringLiteral("Informação"));
        if (soma.rounded(2) != total.rounded(2))
            recusaGravacao(QStringLiteral("Valor dos Títulos não confere com os itens da nota.\rSoma dos títulos: ") +
                               ui::valueText(ui::ValueKind::Money, soma) +
                               QStringLiteral("; total da nota: ") +
                               ui::valueText(ui::ValueKind::Money, total) +
                               QStringLiteral(".\rCorrija os valores dos títulos na grade de Títulos a Pagar."),
                           cxGrid2DBTableView1);
    }
    // C17: a return comes from a customer, anything else from a supplier.
    codigoClienteGravacao_ = QVariant();
    // This branch decides which of the two codes the invoice will carry. gravaNotaEntrada and
    // gravaCodigosFornecedor use what is left here in codigoClienteGravacao_ and codFornec, so
    // this method must run before them.
    if (q_CategoriaEntrada.fieldByName("DEVOLUCAO").asInteger() == 1) {
        // An aggregate without GROUP BY returns one row even when nothing matches, so a missing
        // customer arrives as NULL and not as an empty result. When the entity has several
        // customer codes, the lowest is taken: 12 and 40 give 12.
        const QVariant cliente = db::Query::scalar(QStringLiteral("SELECT /*PRG #1766*/ MIN(CODIGO_CLIENTE) FROM ZELTA_FIN.CLIENTE "
                                                                  "WHERE ID_ENTIDADE = :ENTIDADE"),
                                                   {{QStringLiteral("ENTIDADE"), IdEntidade}}, QVariant());
        if (cliente.isNull() || !cliente.isValid()) {
            if (geracao_.gravacaoEmCaixas)
                recusaGravacao(QStringLiteral("Atenção! Para notas de devolução a entidade cadastrada deve ser um Cliente."), nullptr,
                               QStringLiteral("Informação"));
            throw Exception(QStringLiteral(" - Atenção! Para notas de devolução a entidade cadastrada deve ser um Cliente."));
        }
        codigoClienteGravacao_ = cliente;
    } else {
        const QVariant fornecedor = db::Query::scalar(QStringLiteral("SELECT /*PRG #1766*/ MIN(CODIGO_FORNECEDOR) FROM ZELTA_MAT.FORNECEDOR "
                                                                     "WHERE ID_ENTIDADE = :ENTIDADE"),
                                                      {{QStringLiteral("ENTIDADE"), IdEntidade}}, QVariant());
        if (fornecedor.isNull() || !fornecedor.isValid()) {
            // Cleared before refusing, so that no supplier code from an earlier state of the
            // window outlives the refusal.
            codFornec = 0;
            if (geracao_.gravacaoEmCaixas)
                recusaGravacao(QStringLiteral("Atenção! Para notas de entrada a entidade cadastrada deve ser um Fornecedor."), nullptr,
                               QStringLiteral("Informação"));
            throw Exception(QStringLiteral(" - Atenção! Para notas de entrada a entidade cadastrada deve ser um Fornecedor."));
        }
        // Both members receive the code together, to keep them from naming different suppliers.
        codFornec = codigo_fornecedor = fornecedor.toDouble();
    }
    // C18: an active entity.
    if (EntidadeAtiva(IdEntidade) == 0 && geracao_.gravacaoEmCaixas)
        recusaGravacaoDlg(QStringLiteral("Atenção! Esse Fornecedor encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! "),
                          ui::mtError);
    // Reached in the generations without boxes, because the refusal above does not return. The
    // result 0 is what counts as inactive; any other value lets the save go on.
    if (EntidadeAtiva(IdEntidade) == 0)
        throw Exception(QStringLiteral(" - Atenção! Esse Fornecedor encontra-se inativado no Sistema. Verificar o Cadastro de Entidades!"));
}

// --- Writing ---------------------------------------------------------------------------

void Janela::gravaNotaEntrada() {
    // W1: the invoice's key.
    SequenciaNotaGravada = ProximoValorSequence(QStringLiteral("ZELTA_MAT.SQ_NOTA_ENTRADA"));
    // An open incoming-invoice detail works on the invoice being imported.
    if (!geracao_.finalizaNaTransacao && !geracao_.finalizaFamiliaAnterior && F_Nota_Entrada_Novo &&
        F_Nota_Entrada_Novo->notaDetalhe())
        F_Nota_Entrada_Novo->notaDetalhe()->SequenceNotaEntradaImportacao = SequenciaNotaGravada;
    // W2: the invoice row.
    const bool devolucao = q_CategoriaEntrada.fieldByName("DEVOLUCAO").asInteger() != 0;
    const bool cte = TipoDocumentoXML == QLatin1String("CTe");
    // Especie may hold the model's number or its short name, and both are brought to one spelling:
    // "55" and "NFe" give "NFe", "57" and "CTe" give "CTe". Anything else is written as "NF".
    QString especie = QStringLiteral("NF");
    if (Especie == QLatin1String("55") || Especie == QLatin1String("NFe")) especie = QStringLiteral("NFe");
    else if (Especie == QLatin1String("57") || Especie == QLatin1String("CTe")) especie = QStringLiteral("CTe");
    QString tipoFrete = QStringLiteral("C");
    // A CT-e keeps "C". For other documents, modFrete "0" gives "C", and any other value, or an
    // absent element, gives "F".
    if (!cte) tipoFrete = xml::text(raiz(), QStringLiteral("transp/modFrete")) == QLatin1String("0") ? QStringLiteral("C") : QStringLiteral("F");
    // Kept open beyond the code read below, because the id of the same row is bound into the
    // invoice. If the model is not registered, the code is empty and the id is written as 0.
    db::Query modelo(DataBaseName());
    modelo.open(QStringLiteral("SELECT /*PRG #1766*/ ID_MODELO_DOCUMENTO_EFD, CODIGO FROM ZELTA_FIS.MODELO_DOCUMENTO_EFD WHERE CODIGO = :CODIGO"),
                {{QStringLiteral("CODIGO"), Especie}});
    const QString codigoModelo = modelo.isEmpty() ? QString() : modelo.fieldByName("CODIGO").asString();
    // Only these three models take the connection type and the voltage group from
    // Q_ParametrosMateriais; for any other document both columns are left NULL.
    const bool energia = codigoModelo == QLatin1String("06") || codigoModelo == QLatin1String("28") || codigoModelo == QLatin1String("29");
    // Turns a municipality code into the key of CIDADE. An empty code gives NULL without asking
    // the database. Unreadable text is searched as -1, and a code with no match comes back from
    // MIN as NULL, so an unknown city does not stop the save.
    auto cidade = [](const QString& ibge) -> QVariant {
        if (ibge.trimmed().isEmpty()) return QVariant();
        const QVariant id = db::Query::scalar(QStringLiteral("SELECT /*PRG #1766*/ MIN(ID_CIDADE) FROM ZELTA_FIN.CIDADE "
                                                             "WHERE CODIGO_MUNICIPIO_IBGE = :IBGE"),
                                              {{QStringLiteral("IBGE"), TextoParaNumero(ibge, -1)}}, QVariant());
        return id.isValid() ? id : QVariant();
    };
    // The other generations take the totals by the document's kind alone.
    const bool servico = geracao_.paineisOrigem && vCategoriaServico != 0;
    // Midnight is set explicitly so that the column holds a plain day. Comparisons by date then do
    // not depend on the hour of the import.
    const QDateTime entrada(edt_Data->date(), QTime(0, 0));
    // The return's financial rule the clerk chose, when the box is offered.
    QVariant regraFinanceira;
    // Stays NULL when the box is hidden, or when it is shown but neither button is checked.
    if (!GRB_RegraFinanceira->isHidden()) {
        if (rbReembolso->isChecked()) regraFinanceira = QStringLiteral("R");
        else if (rbCompensacao->isChecked()) regraFinanceira = QStringLiteral("C");
    }
    // Each name is both the column and its parameter, so a new column needs just one more pair
    // here. The total lands in one of two columns: with products of 500, a goods note gets
    // TOTAL_PRODUTOS 500 and VALOR_SERVICO 0, a service category gets 0 and 500. A CT-e gets 0 and
    // its own valorServico.
    const Binds b{
        {QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"), SequenciaNotaGravada},
        {QStringLiteral("CODIGO_FORNECEDOR"), devolucao ? QVariant() : QVariant(codFornec)},
        {QStringLiteral("CODIGO_CLIENTE"), devolucao ? codigoClienteGravacao_ : QVariant()},
        {QStringLiteral("CODIGO_EMPRESA"), CodigoEmpresa},
        {QStringLiteral("NUMERO_NOTA"), NumeroNota},
        {QStringLiteral("SERIE"), Serie},
        {QStringLiteral("ESPECIE"), especie},
        {QStringLiteral("DATA_EMISSAO"), QDateTime(edt_DataEmi->date(), QTime(0, 0))},
        {QStringLiteral("DATA_ENTRADA"), entrada},
        {QStringLiteral("DESPESAS_ACESSORIAS"), numeroXml(DespesasAcessorias)},
        {QStringLiteral("VALOR_TOTAL"), numeroXml(ValorTotal)},
        {QStringLiteral("DESCONTOS"), numeroXml(Descontos)},
        // A CT-e's value is its service whatever the category, so that the
        // header's parts add up to its total when the detail works it out again.
        {QStringLiteral("TOTAL_PRODUTOS"), servico || cte ? QVariant(0) : numeroXml(TotalProdutos)},
        {QStringLiteral("SENHA"), ProximoValorSequence(QStringLiteral("ZELTA_MAT.SQ_SENHA_NOTA"))},
        {QStringLiteral("VALOR_IPI"), numeroXml(ValorIPINota)},
        {QStringLiteral("FRETE"), numeroXml(ValorFrete)},
        {QStringLiteral("SEQUENCIAL_CATEGORIA_ENTRADA"), SeqCategoriaEntrada()},
        {QStringLiteral("TIPO_FRETE"), tipoFrete},
        {QStringLiteral("PESO_BRUTO"), numeroXml(PesoBruto)},
        {QStringLiteral("PESO_LIQUIDO"), numeroXml(PesoLiquido)},
        {QStringLiteral("ESPECIE_VOLUMES"), nuloSeVazio(EspVol)},
        {QStringLiteral("SUBSTITUICAO_ICMS"), numeroXml(SubstituicaoICMS)},
        {QStringLiteral("VALOR_SERVICO"), cte ? numeroXml(valorServico) : servico ? numeroXml(TotalProdutos) : QVariant(0)},
        {QStringLiteral("PLACA_VEICULO"), nuloSeVazio(PlacaTransporte)},
        {QStringLiteral("CHAVE_ACESSO_NFE"), QString(ChaveAcessoNFe).remove(QStringLiteral("NFe"))},
        {QStringLiteral("UF_PLACA"), nuloSeVazio(UFTransportadora)},
        {QStringLiteral("ID_MODELO_DOCUMENTO_EFD"), modelo.isEmpty() ? 0.0 : modelo.fieldByName("ID_MODELO_DOCUMENTO_EFD").asFloat()},
        {QStringLiteral("CODIGO_TIPO_LIGACAO"), energia ? Q_ParametrosMateriais.fieldByName("CODIGO_TIPO_LIGACAO").value() : QVariant()},
        {QStringLiteral("CODIGO_GRUPO_TENSAO"), energia ? Q_ParametrosMateriais.fieldByName("CODIGO_GRUPO_TENSAO").value() : QVariant()},
        {QStringLiteral("ORIGEM_FRETE"), cidade(cMunicipioOrigem)},
        {QStringLiteral("DESTINO_FRETE"), cidade(cMunicipioDestino)},
        {QStringLiteral("ID_MODALIDADE_TRANSPORTE"), vIdModalidadeTransporte >= 1 ? QVariant(vIdModalidadeTransporte) : QVariant()},
        {QStringLiteral("ID_CONTRATO"), contrato_despesa == 1 ? QVariant(edtContrato->text().trimmed().toLongLong()) : QVariant()},
        {QStringLiteral("VENCIMENTO_PARCELA"),
         contrato_despesa == 1 && edtDataVencimento->date().isValid() ? QVariant(QDateTime(edtDataVencimento->date(), QTime(0, 0)))
                                                                       : QVariant()},
        {QStringLiteral("REGRA_FINANCEIRA_DEVOLUCAO"), regraFinanceira},
        {QStringLiteral("USUARIO"), UsuarioAtual()},
        {QStringLiteral("DATA_LIVRO"), QDateTime(edt_Data->date(), QTime(0, 0))},
        {QStringLiteral("UF"), nuloSeVazio(UF)},
        {QStringLiteral("SEQUENCIAL_CONDICAO_PAGAMENTO"), QVariant()},
    };
    // Both lists are built in one pass over the binds, so that column and parameter stay at the
    // same position.
    QStringList colunas, valores;
    for (const auto& [nome, valor] : b) {
        colunas << nome;
        valores << u':' + nome;
    }
    // The columns appended here have fixed values and no parameters. They are matched by position
    // alone: 'N' belongs to CONFERIDA, 'A' to SITUACAO, 'M' to ORIGEM, 1 to CODIGO_INDICE and 1 to
    // IMPORTADA, and the rest are 0. A column added to one text needs its value at the same place
    // in the other.
    grava(QStringLiteral("INSERT /*PRG #1766*/ INTO ZELTA_MAT.NOTA_ENTRADA (") + colunas.join(QStringLiteral(", ")) +
              QStringLiteral(", CONFERIDA, SITUACAO, ORIGEM, CODIGO_INDICE, IMPORTADA, BASE_ICMS, ALIQUOTA_ICMS, VALOR_ICMS, "
                             "ISENTOS_ICMS, OUTRAS_ICMS, BASE_IPI, ALIQUOTA_IPI, ISENTOS_IPI, OUTRAS_IPI, VALOR_TRANSFERIDO, "
                             "COMPLEMENTO, IMPRESSAO_BASE_ICMS, NECESSITA_AJUSTE_MANUAL, ACERTO_PESSOA_JURIDICA, "
                             "VALOR_IMPOSTO_IMPORTACAO) VALUES (") +
              valores.join(QStringLiteral(", ")) + QStringLiteral(", 'N', 'A', 'M', 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0)"),
          b);
    // W3.
    verificaOrdemCompraDireta();
}

void Janela::gravaCodigosFornecedor() {
    // W6: the supplier's code of each own product, as the document writes it.
    if (geracao_.codigosFornecedorSoNaCompra && q_CategoriaEntrada.fieldByName("DEVOLUCAO").asInteger() == 1) return;
    // Needs codFornec, which verificaEmitente sets. The rows are read before grouping, because
    // different supplier codes may lead to one own product and each of them is to be remembered.
    db::MemDataset& r = RxMemoryData;
    for (int registro : ordemItensGravacao()) {
        r.setRecNo(registro);
        const QString codigo = r.fieldByName("ProdutoDe").asString().trimmed();
        // A code without a single digit is passed over: "ABC" is skipped, "A-12" is kept. The
        // digits serve only this test, and the code is handed on as the document writes it.
        if (SomenteNumeros(codigo).isEmpty()) continue;
        // The product's text is reduced to its digits before conversion; with none left, -1 stands
        // for a material that could not be read.
        const double material = TextoParaNumero(SomenteNumeros(r.fieldByName("ProdutoPara").asString()), -1);
        gravacaoxml::gravaCodigoFornecedor(codFornec, material, codigo, r.fieldByName("DescricaoProdutoPara").asString());
    }
}

void Janela::agrupaItens() {
    // W7: one aggregated row per run of rows of the same product and remittance note.
    // The quantities were checked before the save opened its transaction.
    gravacaoxml::RegrasAgrupamento regras;
    // The settings below are the only difference between the generations and document kinds; the
    // grouping itself is shared. They are rebuilt at each save, so they follow the window's state
    // at that moment.
    regras.cte = TipoDocumentoXML == QLatin1String("CTe");
    regras.copiaNotaSaida = vRealizaApontamentoRetornoNotaRemessa == 1;
    regras.codigosDaPrimeira = geracao_.codigosDaPrimeiraLinha;
    regras.pisCofinsPelaBase = geracao_.completaPisCofinsPelaBase;
    // Reads the current row at the time of the call, so it answers rightly only while the grouping
    // keeps the cursor of RxMemoryData on the row it asks about.
    regras.marcado = [this] { return itemMarcado(); };
    // These fields are taken from the first row of a group instead of being added up: a rule's id,
    // for instance, means nothing as a sum.
    regras.daPrimeira = {QStringLiteral("QtdeCxPc")};
    if (vImpostoEntradaAutomatico)
        regras.daPrimeira << QStringLiteral("id_parametro_imp_ent_ICMS") << QStringLiteral("id_parametro_imp_ent_IPI")
                          << QStringLiteral("id_parametro_imp_ent_PISCOFINS");
    btnVisualizaRegrasImpostos->setVisible(vImpostoEntradaAutomatico);
    for (const char* c : {"BaseCalculoIcmsST", "ValorIcmsST", "BaseCalculoIPI", "ValorIPI", "BaseCalculoPIS",
                          "BaseCalculoCofins", "ValorPIS", "ValorCofins", "BaseCalculoIcms", "ValorIcms", "DescontoItem",
                          "DespesasAcessorias", "ALIQUOTA_ICMS_ST_RETIDO", "BASE_CALCULO_ICMS_ST_RETIDO",
                          "ALIQUOTA_RED_ICMS_ST_RETIDO", "VALOR_ICMS_ST_RETIDO"})
        regras.somados << QString::fromLatin1(c);
    regras.formatoSt = vImpostoEntradaAutomatico ? gravacaoxml::RegrasAgrupamento::FormatoSt::DaUltima
                                                 : gravacaoxml::RegrasAgrupamento::FormatoSt::UmOuNulo;
    // Fills RxMemoryDataAux, from which gravaItens writes, so this call has to come first.
    // Neighbouring rows of product 10 with notes 1, 1 and 2 become two items, the first holding
    // the sums of two rows.
    gravacaoxml::agrupaItens(RxMemoryData, ordemItensGravacao(), RxMemoryDataAux, regras, ultimoAlmoxarifado_);
}

void Janela::gravaConversoesEMapeamentos() {
    // W8: the unit's factor and the codes remembered for the next import.
    db::MemDataset& r = RxMemoryData;
    // Used for the remembered mappings, which are kept by entry category.
    const double categoria = TextoParaNumero(edt_CategoriaEntrada->text(), 0);
    auto f = [&r](const char* c) { return r.fieldByName(c).asString().trimmed(); };
    // Lives for the whole loop and collects the factors this save has written. Several rows may
    // share a material and unit, and gravaFatorConversao needs to know what an earlier row already
    // stored.
    gravacaoxml::FatoresGravados fatores;
    for (int registro : ordemItensGravacao()) {
        r.setRecNo(registro);
        const QString unidade = unidadeComparada(f("UnidadeMedida"));
        const double material = TextoParaNumero(f("ProdutoPara"), -1);
        // A row without a unit skips the whole conversion part, but its tax mappings below are
        // still remembered.
        if (!unidade.isEmpty()) {
            // Material and unit identify the conversion in all the statements below, so they are
            // bound from one list.
            const Binds chave{{QStringLiteral("MATERIAL"), material}, {QStringLiteral("UNIDADE"), unidade}};
            const bool registrada = existe(QStringLiteral("SELECT 1 FROM ZELTA_MAT.CONVERSAO_UNIDADE WHERE CODIGO_MATERIAL = :MATERIAL "
                                                          "AND UNIDADE_MEDIDA_CONVERSAO = :UNIDADE"),
                                           chave);
            // An unregistered unit is either created from the row's factor or refused, according
            // to the generation. If a box holds 12 pieces, the new row stores the factor 12 with
            // UNIDADE_DEFAULT 0. The refusal comes inside the transaction, so the invoice written
            // before it is undone as well.
            if (!registrada && geracao_.criaConversaoAusente) {
                grava(QStringLiteral("INSERT /*PRG #1766*/ INTO ZELTA_MAT.CONVERSAO_UNIDADE (CODIGO_MATERIAL, UNIDADE_MEDIDA_CONVERSAO, "
                                     "FATOR_CONVERSAO, UNIDADE_DEFAULT) VALUES (:MATERIAL, :UNIDADE, :FATOR, 0)"),
                      chave + Binds{{QStringLiteral("FATOR"), r.fieldByName("FatorConversao").value()}});
                // Noted at once, because a new row has UNIDADE_DEFAULT 0 and therefore goes on to
                // gravaFatorConversao below in this same pass.
                gravacaoxml::anotaFatorGravado(fatores, material, unidade, r.fieldByName("FatorConversao").value());
            } else if (!registrada) {
                // C22.
                throw Exception(QStringLiteral("Atenção! Para a conversão de unidade automática é necessário cadastrar o tipo de unidade ") +
                                unidade + QStringLiteral(" ou informar manualmente um tipo de unidade já cadastrado."));
            }
            // The default unit's factor never changes.
            if (!existe(QStringLiteral("SELECT 1 FROM ZELTA_MAT.CONVERSAO_UNIDADE WHERE CODIGO_MATERIAL = :MATERIAL "
                                       "AND UNIDADE_MEDIDA_CONVERSAO = :UNIDADE AND NVL(UNIDADE_DEFAULT, 0) = 1"),
                        chave))
                gravacaoxml::gravaFatorConversao(material, unidade, r.fieldByName("FatorConversao").value(),
                                                 r.fieldByName("FatorConversaoLido").value(), fatores);
        }
        // The tax fields of a marked row were not demanded by the check made row by row, so they
        // must not be remembered as mappings. Its unit conversion above is still handled.
        if (itemMarcado()) continue;
        // The values go in pairs, source before target, in the order CFOP, ICMS, IPI, PIS/COFINS.
        // All are plain strings, so the compiler does not notice two that are swapped.
        gravacaoxml::gravaMapeamentos(categoria, {f("CfopDe"), f("CfopPara"), f("IcmsDe"), f("IcmsPara"), f("IpiDe"),
                                                  f("IpiPara"), f("CofinsDe"), f("CofinsPara")});
    }
}

// Works on the current row of RxMemoryDataAux, which gravaItens must already have put into edit.
// The situation's type and the IPI to include in the base are passed in, because gravaItens looks
// both up for its own use as well.
void Janela::calculaIcmsAutomatico(int tipoTributacao, const core::Decimal& ipiBase) {
    // The aggregated row is one item of a note of its own value: its discount
    // is already out of the goods value, its expenses enter like its freight.
    db::MemDataset& a = RxMemoryDataAux;
    auto g = [&a](const char* c) -> db::Field& { return a.fieldByName(c); };
    // The rate and the reduction go in from the row and may come back changed; base and value are
    // filled by the calculation. That is why all four are written back afterwards.
    core::Decimal aliquota = g("AliquotaIcms").asDecimal(), reducao = g("ReducaoIcms").asDecimal(), base, valor;
    core::Decimal descontoRateado, despesasRateadas;
    const core::Decimal mercadoria = g("ProdutoValor").asDecimal() - g("DescontoItem").asDecimal();
    // The goods value is passed twice, as the item's and as the note's, so the item bears its own
    // note's amounts in full. With goods of 1000, discount 100, freight 50 and expenses 10, the
    // call receives 900 twice and 60 as freight.
    CalculaValoresItemEntrada(aliquota, reducao, base, core::Decimal(), mercadoria, mercadoria, core::Decimal(),
                              g("ValorFrete").asDecimal() + g("DespesasAcessorias").asDecimal(), ipiBase,
                              tipoTributacao, 0, descontoRateado, despesasRateadas, valor, 1, 1, SequenciaNotaGravada,
                              0, 0, 0, core::Decimal(), core::Decimal(), 0, core::Decimal());
    g("AliquotaIcms").setAsDecimal(aliquota);
    g("ReducaoIcms").setAsDecimal(reducao);
    g("BaseCalculoIcms").setAsDecimal(base);
    g("ValorIcms").setAsDecimal(valor);
}

void Janela::gravaItens() {
    // W9: one invoice item per aggregated row.
    db::MemDataset& a = RxMemoryDataAux;
    const bool cte = TipoDocumentoXML == QLatin1String("CTe");
    const core::Decimal totalNota = decimalXml(ValorTotal);
    auto g = [&a](const char* c) -> db::Field& { return a.fieldByName(c); };
    // A function and not a value, because it must be worked out on the row the loop stands on. It
    // supplies the base for a tax whose base in the row is 0.
    auto partes = [&] {
        return gravacaoxml::baseItem(g("ProdutoValor").asDecimal(), g("DescontoItem").asDecimal(),
                                     g("DespesasAcessorias").asDecimal(), g("ValorFrete").asDecimal());
    };
    for (a.first(); !a.eof(); a.next()) {
        // The row stays in edit until the post below, since missing bases and recalculated taxes
        // are written into it on the way and then read back for the statement.
        a.edit();
        const double material = TextoParaNumero(g("ProdutoPara").asString(), -1);
        // C23.
        if (!verificaAlmoxarifadoMaterial(g("CodigoAlmoxarifado").asFloat(), material)) zelta::abort();
        // Checked per item although the transaction is open: a refusal here undoes the invoice and
        // the items already written.
        validaUnidadeMedida(g("UnidadeMaterial").asString());
        const core::Decimal mercadoria = g("ProdutoValor").asDecimal() - g("DescontoItem").asDecimal();
        // The quantity in the stock unit. For 2 boxes of 12 at 120 in total it is 24: QUANTIDADE
        // becomes 24, QUANTIDADE_CONVERSAO 2 and VALOR_UNITARIO 120 / 24 = 5. When it is 0 the
        // unit value is the whole product value, which avoids dividing by zero.
        const core::Decimal convertida = g("QuantidadeConvertida").asDecimal();
        const bool pelaUnidade = geracao_.itemPeloFatorSemIpi;
        const bool doDocumento = geracao_.itemComValoresDoDocumento;
        // The material's setting decides whether IPI enters the ICMS base. It may come back NULL,
        // and it is used twice: for the automatic calculation and as a column of the item.
        const QVariant destacaIpi = geracao_.itemPeloFatorSemIpi ? QVariant(0) :
            db::Query::scalar(QStringLiteral("SELECT /*PRG #1766*/ DESTACA_IPI_BASE_CALCULO_ICMS FROM "
                                             "ZELTA_MAT.MATERIAL WHERE CODIGO_MATERIAL = :MATERIAL"),
                              {{QStringLiteral("MATERIAL"), material}}, QVariant());
        // Read before the recalculation below overwrites ValorIPI in the row. VALOR_TOTAL is built
        // from this amount, while VALOR_IPI_NFE takes the row's later value: with goods of 120 and
        // a document IPI of 12, the total is 132 unless itemPeloFatorSemIpi leaves the tax out.
        const core::Decimal valorIpiDocumento = g("ValorIPI").asDecimal();
        db::Query si(DataBaseName());
        // Looked up before the automatic calculation, which needs the type, and reused for the
        // credit decisions further down. A code that is not registered counts as type 1 there.
        si.open(QStringLiteral("SELECT NVL(CODIGO_TIPO_TRIBUTACAO, 0) TIPO, NVL(SUBSTITUICAO_TRIBUTARIA, 0) ST "
                               "FROM ZELTA_FIS.SITUACAO_TRIBUTARIA WHERE CODIGO_SITUACAO_TRIBUTARIA = :C"),
                {{QStringLiteral("C"), zeros3(g("IcmsPara").asString())}});
        // Under automatic rules the document's ICMS is not taken: the rule's
        // rate and reduction give the item's base and value here.
        if (vImpostoEntradaAutomatico)
            calculaIcmsAutomatico(si.isEmpty() ? 1 : int(si.fieldByName("TIPO").asInteger()),
                                  db::values::toDecimal(destacaIpi) == 1 ? valorIpiDocumento : core::Decimal());
        // IPI.
        db::Query st(DataBaseName());
        st.open(QStringLiteral("SELECT NVL(CODIGO_TIPO_TRIBUTACAO, 0) TIPO FROM ZELTA_FIS.SITUACAO_TRIBUTARIA_IPI "
                               "WHERE CODIGO_SITUACAO_IPI = :C"),
                {{QStringLiteral("C"), zeros3(g("IpiPara").asString())}});
        // Credit is the starting point and is withdrawn only when a situation is found whose type
        // is not 1. An unregistered situation therefore keeps the credit, whereas a registered one
        // with an empty type is read as 0 and loses it.
        int creditaIpi = 1;
        core::Decimal aliquotaIpiNfe = g("AliquotaIPI").asDecimal(), baseIpi;
        if (!st.isEmpty() && st.fieldByName("TIPO").asInteger() != 1) {
            creditaIpi = 0;
            // The rate is cleared in this variable only; the row keeps its AliquotaIPI, which
            // still goes to the column IPI. With the rate at 0, the recalculation below is skipped
            // too.
            aliquotaIpiNfe = 0;
        } else {
            if (cte && !doDocumento) {
                // A CT-e's base is the whole document's total, not the item's own parts, unless
                // the generation keeps the document's values.
                baseIpi = totalNota;
            } else {
                if (g("BaseCalculoIPI").asDecimal() == 0) g("BaseCalculoIPI").setAsDecimal(partes());
                baseIpi = g("BaseCalculoIPI").asDecimal();
            }
            // Raised by any item that credits a tax and not lowered again within the save. The
            // steps after writing read it to decide about the average costs.
            geraCustoMedio = true;
        }
        // A base of 200 at 10 percent gives 20. Generations that keep the document's values do not
        // recalculate, so rounding differences in the supplier's figures are preserved there.
        if (aliquotaIpiNfe > 0 && !doDocumento) g("ValorIPI").setAsDecimal(baseIpi * aliquotaIpiNfe / 100);
        // ICMS.
        core::Decimal aliquotaIcms = g("AliquotaIcms").asDecimal(), valorIcms = g("ValorIcms").asDecimal();
        int creditaIcms = 1;
        // A situation that gives no credit clears rate and value, but the base is still determined
        // below and written with the item.
        if (!si.isEmpty() && si.fieldByName("TIPO").asInteger() != 1) {
            aliquotaIcms = valorIcms = core::Decimal();
            creditaIcms = 0;
        } else {
            geraCustoMedio = true;
        }
        // Unlike the credits above, this one must be stated: an unregistered situation gives no ST
        // credit.
        const int creditaIcmsSt = !si.isEmpty() && si.fieldByName("ST").asInteger() == 1 ? 1 : 0;
        if (creditaIcmsSt == 1) geraCustoMedio = true;
        core::Decimal baseIcms;
        if (vImpostoEntradaAutomatico) {
            // calculaIcmsAutomatico has just put the base into the row, so a base of 0 is a result
            // here and is not replaced.
            baseIcms = g("BaseCalculoIcms").asDecimal();
        } else if (cte && !doDocumento) {
            baseIcms = totalNota;
        } else {
            // The substitute base is stored in the row as well as used, so that row and statement
            // agree.
            if (g("BaseCalculoIcms").asDecimal() == 0) g("BaseCalculoIcms").setAsDecimal(partes());
            baseIcms = g("BaseCalculoIcms").asDecimal();
        }
        // PIS and COFINS: one mapped situation serves both.
        db::Query sp(DataBaseName());
        sp.open(QStringLiteral("SELECT NVL(CODIGO_TIPO_TRIBUTACAO, 0) TIPO, NVL(TRIBUTADO_ALIQUOTA_ZERO, 0) ZERO "
                               "FROM ZELTA_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS WHERE CODIGO_SITUACAO_PIS_COFINS = :C"),
                {{QStringLiteral("C"), g("CofinsPara").asString()}});
        // Credit is refused by either of two things: a type other than 1, or a situation taxed at
        // a zero rate. As with IPI, an unregistered code keeps the credit.
        const bool semCredito = !sp.isEmpty() && (sp.fieldByName("TIPO").asInteger() != 1 ||
                                                  sp.fieldByName("ZERO").asInteger() == 1);
        if (!cte || doDocumento) {
            if (g("BaseCalculoPIS").asDecimal() == 0) g("BaseCalculoPIS").setAsDecimal(partes());
            if (g("BaseCalculoCofins").asDecimal() == 0) g("BaseCalculoCofins").setAsDecimal(partes());
        }
        core::Decimal aliquotaPis, aliquotaCofins, valorPis, valorCofins;
        int creditaPisCofins = 0;
        // Without credit the four amounts keep their starting 0 and are written so. With credit, a
        // base of 1000 at 1.65 and 7.6 percent gives 16.50 and 76.00. A rate of 0 leaves the value
        // the row already had.
        if (!semCredito) {
            aliquotaPis = g("AliquotaPis").asDecimal();
            aliquotaCofins = g("AliquotaCofins").asDecimal();
            creditaPisCofins = 1;
            geraCustoMedio = true;
            if (aliquotaPis > 0 && !doDocumento)
                g("ValorPIS").setAsDecimal(g("BaseCalculoPIS").asDecimal() * aliquotaPis / 100);
            if (aliquotaCofins > 0 && !doDocumento)
                g("ValorCofins").setAsDecimal(g("BaseCalculoCofins").asDecimal() * aliquotaCofins / 100);
            valorPis = g("ValorPIS").asDecimal();
            valorCofins = g("ValorCofins").asDecimal();
        }
        if (doDocumento) {
            // A base the document left at zero is the goods value, but only
            // for a tax the item bears: an item without ST keeps its ST base 0.
            const bool temIcms = creditaIcms == 1 || valorIcms > 0;
            // A tax counts as borne when it is credited or when the document shows an amount for
            // it; the second part covers taxes charged without credit.
            const bool temIpi = creditaIpi == 1 || valorIpiDocumento > 0;
            const bool temSt = creditaIcmsSt == 1 || g("ValorIcmsST").asDecimal() > 0;
            const std::pair<const char*, bool> bases[] = {{"BaseCalculoPIS", !semCredito || g("ValorPIS").asDecimal() > 0},
                                                          {"BaseCalculoCofins", !semCredito || g("ValorCofins").asDecimal() > 0},
                                                          {"BaseCalculoIcmsST", temSt}};
            for (const auto& [campo, leva] : bases)
                if (leva && g(campo).asDecimal() == 0) g(campo).setAsDecimal(mercadoria);
            if (temIcms && baseIcms == 0) baseIcms = mercadoria;
            if (temIpi && baseIpi == 0) baseIpi = mercadoria;
        }
        // Ends the edit before the values are bound; the reads below still see the same row,
        // because the cursor has not moved.
        a.post();
        // 0 under automatic rules and 1 otherwise. The same number is bound again as LIBERADO.
        const int impostoAutomatico = vImpostoEntradaAutomatico ? 0 : 1;
        // Both columns come from one lookup by CFOP: the first part is CODIGO_TIPO_CREDITO, the
        // second CODIGO_BASE_CREDITO.
        const std::pair<QVariant, QVariant> credito = gravacaoxml::creditoPisCofinsCfop(TextoParaNumero(g("CfopPara").asString(), 0));
        // Keeps a missing value NULL. Read as a decimal, it would be stored as a number, and an
        // item without retained ST could no longer be told from one whose retained ST is 0.
        auto texto = [&g](const char* c) { return g(c).isNull() ? QVariant() : g(c).value(); };
        const QVariant sequencialNotaSaida =
            vRealizaApontamentoRetornoNotaRemessa == 1 && g("SequencialNotaSaida").asFloat() != 0 ? g("SequencialNotaSaida").value() : QVariant();
        // As for the invoice, each name doubles as column and parameter. The list is also handed
        // to gravaParametrosCte, which finds values by these names, so renaming a pair affects
        // both.
        const Binds b{
            {QStringLiteral("SEQUENCIAL_ITEM_ENTRADA"),
             ProximoValorSequence(QStringLiteral("ZELTA_MAT.SQ_ITEM_ENTRADA"))},
            {QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"), SequenciaNotaGravada},
            {QStringLiteral("CODIGO_MATERIAL"), material},
            {QStringLiteral("SEQUENCIAL_NOTA_SAIDA"), sequencialNotaSaida},
            {QStringLiteral("CODIGO_ALMOXARIFADO"), g("CodigoAlmoxarifado").value()},
            {QStringLiteral("APLICACAO_DIRETA"), g("AplicacaoDireta").asInteger()},
            {QStringLiteral("CODIGO_UNIDADE_MEDIDA"), g("UnidadeMaterial").asString()},
            {QStringLiteral("UNIDADE_ENTRADA"), nuloSeVazio(g(doDocumento ? "UnidadeMaterial" : "UnidadeEstoque").asString())},
            {QStringLiteral("VALOR_MERCADORIA"), mercadoria.toVariant()},
            {QStringLiteral("VALOR_TOTAL"),
             (valorIpiDocumento > 0 && !geracao_.itemPeloFatorSemIpi ? mercadoria + valorIpiDocumento : mercadoria).toVariant()},
            {QStringLiteral("QUANTIDADE"), (convertida > 0 || pelaUnidade ? convertida : core::Decimal()).toVariant()},
            {QStringLiteral("QUANTIDADE_CONVERSAO"),
             (convertida > 0 || pelaUnidade ? g("ProdutoQtde").asDecimal() : core::Decimal()).toVariant()},
            {QStringLiteral("QUANTIDADE_UND"),
             (doDocumento   ? convertida
              : pelaUnidade ? retornaQtd(material, g("ProdutoQtde").asDecimal(), convertida, g("UnidadeMaterial").asString())
              : convertida > 0 ? convertida
                               : core::Decimal())
                 .toVariant()},
            {QStringLiteral("VALOR_UNITARIO"),
             (convertida > 0 ? g("ProdutoValor").asDecimal() / convertida : g("ProdutoValor").asDecimal()).toVariant()},
            {QStringLiteral("VALOR_UNITARIO_ITEM"), g("ProdutoUnitario").asDecimal().toVariant()},
            // A credited IPI of the document's values is kept in VALOR_IPI_NFE only.
            {QStringLiteral("VALOR_IPI"), (doDocumento && creditaIpi == 1 ? core::Decimal() : valorIpiDocumento).toVariant()},
            {QStringLiteral("CREDITA_IPI"), creditaIpi},
            {QStringLiteral("ALIQUOTA_IPI_NFE"), aliquotaIpiNfe.toVariant()},
            {QStringLiteral("BASE_CALCULO_IPI"), baseIpi.toVariant()},
            {QStringLiteral("VALOR_IPI_NFE"), g("ValorIPI").asDecimal().toVariant()},
            {QStringLiteral("IPI"), g("AliquotaIPI").asDecimal().toVariant()},
            {QStringLiteral("ICMS"), aliquotaIcms.toVariant()},
            {QStringLiteral("ALIQUOTA_ICMS_NFE"), aliquotaIcms.toVariant()},
            {QStringLiteral("ALIQUOTA_ICMS"), aliquotaIcms.toVariant()},
            {QStringLiteral("VALOR_ICMS"), valorIcms.toVariant()},
            {QStringLiteral("BASE_ICMS"), baseIcms.toVariant()},
            {QStringLiteral("VALOR_ICMS_NFE"), valorIcms.toVariant()},
            {QStringLiteral("BASE_CALCULO_ICMS"), baseIcms.toVariant()},
            {QStringLiteral("CREDITA_ICMS"), creditaIcms},
            {QStringLiteral("CREDITA_ICMS_ST"), creditaIcmsSt},
            {QStringLiteral("QUANTIDADE_CAIXA"), g("QtdeCxPc").value()},
            {QStringLiteral("REDUCAO_ICMS"), g("ReducaoIcms").asDecimal().toVariant()},
            {QStringLiteral("ALIQUOTA_REDUCAO_ICMS_ST"), g("ReducaoIcms").asDecimal().toVariant()},
            {QStringLiteral("CODIGO_NATUREZA_OPERACAO"), TextoParaNumero(g("CfopPara").asString(), 0)},
            {QStringLiteral("CODIGO_SITUACAO_TRIBUTARIA"), g("IcmsPara").asString()},
            {QStringLiteral("SITUACAO_TRIBUTARIA_ICMS"),
             geracao_.situacaoIcmsNoItem ? QVariant(g("IcmsPara").asString()) : QVariant()},
            {QStringLiteral("BASE_CALCULO_ICMS_ST"), g("BaseCalculoIcmsST").asDecimal().toVariant()},
            {QStringLiteral("ALIQUOTA_ICMS_ST"), g("AliquotaIcmsST").asDecimal().toVariant()},
            {QStringLiteral("VALOR_ICMS_ST"), g("ValorIcmsST").asDecimal().toVariant()},
            {QStringLiteral("SITUACAO_TRIBUTARIA_IPI"), g("IpiPara").asString()},
            {QStringLiteral("SITUACAO_TRIBUTARIA_PIS"), g("CofinsPara").asString()},
            {QStringLiteral("SITUACAO_TRIBUTARIA_COFINS"), g("CofinsPara").asString()},
            {QStringLiteral("FORMATO_ICMS_ST_RETIDO"), texto("FORMATO_ICMS_ST_RETIDO")},
            {QStringLiteral("VALOR_ICMS_ST_RETIDO"), texto("VALOR_ICMS_ST_RETIDO")},
            {QStringLiteral("BASE_CALCULO_ICMS_ST_RETIDO"), texto("BASE_CALCULO_ICMS_ST_RETIDO")},
            {QStringLiteral("ALIQUOTA_ICMS_ST_RETIDO"), texto("ALIQUOTA_ICMS_ST_RETIDO")},
            {QStringLiteral("ALIQUOTA_RED_ICMS_ST_RETIDO"), texto("ALIQUOTA_RED_ICMS_ST_RETIDO")},
            {QStringLiteral("ALIQUOTA_PIS"), aliquotaPis.toVariant()},
            {QStringLiteral("ALIQUOTA_COFINS"), aliquotaCofins.toVariant()},
            {QStringLiteral("ALIQUOTA_PERCENTUAL_PIS"), aliquotaPis.toVariant()},
            {QStringLiteral("ALIQUOTA_PERCENTUAL_COFINS"), aliquotaCofins.toVariant()},
            {QStringLiteral("VALOR_PIS_NFE"), valorPis.toVariant()},
            {QStringLiteral("VALOR_COFINS_NFE"), valorCofins.toVariant()},
            {QStringLiteral("CREDITA_PIS"), creditaPisCofins},
            {QStringLiteral("CREDITA_COFINS"), creditaPisCofins},
            {QStringLiteral("BASE_CALCULO_PIS"), g("BaseCalculoPIS").asDecimal().toVariant()},
            {QStringLiteral("BASE_CALCULO_COFINS"), g("BaseCalculoCofins").asDecimal().toVariant()},
            {QStringLiteral("VALOR_DESCONTO_ITEM"), g("DescontoItem").asDecimal().toVariant()},
            {QStringLiteral("DESPESAS_ACESSORIAS"), g("DespesasAcessorias").asDecimal().toVariant()},
            {QStringLiteral("VALOR_FRETE"), g("ValorFrete").asDecimal().toVariant()},
            {QStringLiteral("ID_PARAMETRO_IMP_ENT_ICMS"),
             vImpostoEntradaAutomatico ? g("id_parametro_imp_ent_ICMS").value() : QVariant()},
            {QStringLiteral("ID_PARAMETRO_IMP_ENT_IPI"),
             vImpostoEntradaAutomatico ? g("id_parametro_imp_ent_IPI").value() : QVariant()},
            {QStringLiteral("ID_PARAMETRO_IMP_ENT_PISCOFINS"),
             vImpostoEntradaAutomatico ? g("id_parametro_imp_ent_PISCOFINS").value() : QVariant()},
            {QStringLiteral("IMPOSTO_AUTOMATICO"), impostoAutomatico},
            {QStringLiteral("CODIGO_TIPO_CREDITO"), credito.first},
            {QStringLiteral("CODIGO_BASE_CREDITO"), credito.second},
            {QStringLiteral("DESTACA_IPI_BASE_CALCULO_ICMS"), destacaIpi},
            {QStringLiteral("LIBERADO"), impostoAutomatico},
        };
        QStringList colunas, valores;
        for (const auto& [nome, valor] : b) {
            // LIBERADO is a parameter without a column of its own: it feeds the five
            // LIBERADO_VALOR_ columns appended below. Left in the lists, it would ask the table
            // for a column of that name.
            if (nome == QLatin1String("LIBERADO")) continue;
            colunas << nome;
            valores << u':' + nome;
        }
        // The appended columns are matched by position: the zeros belong to those from
        // DESCONTO_NOTA to NUMERO_PARCELA_CIAP_BEM, and the five :LIBERADO to the last five names.
        grava(QStringLiteral("INSERT /*PRG #1766*/ INTO ZELTA_MAT.ITEM_ENTRADA (") + colunas.join(QStringLiteral(", ")) +
                  QStringLiteral(", DESCONTO_NOTA, PERCENTUAL_DESCONTO, PERCENTUAL_ACRESCIMO, VALOR_DESCONTO, VALOR_ACRESCIMO, "
                                 "PERCENTUAL_DESCONTO_ITEM, CREDITO_PRESUMIDO_PIS_COFINS, BASE_CALCULO_ISS, ALIQUOTA_ISS, VALOR_ISS, "
                                 "TRIBUTACAO_ALTERADA_MANUAL, VALOR_ORIGINAL_CIAP_BEM, DESPESAS_ADUANEIRAS, BASE_CALCULO_IMPORTACAO, "
                                 "VALOR_IMPOSTO_IMPORTACAO, IOF, ACRESCIMO_NOTA, NUMERO_PARCELA_CIAP_BEM, LIBERADO_VALOR_ICMS_NFE, LIBERADO_VALOR_IPI_NFE, LIBERADO_VALOR_PIS_NFE, "
                                 "LIBERADO_VALOR_COFINS_NFE, LIBERADO_VALOR_ISS) VALUES (") +
                  valores.join(QStringLiteral(", ")) +
                  QStringLiteral(", 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, :LIBERADO, :LIBERADO, :LIBERADO, :LIBERADO, "
                                 ":LIBERADO)"),
              b);
        if (cte) gravaParametrosCte(g("ProdutoDescricao").asString(), b);
        // W10.
        if (geracao_.rateioDoItemPelasOrdens && g("AplicacaoDireta").asInteger() == 1) {
            // Remembered for the whole save, as finalizaFamiliaAnterior uses it to remind the
            // clerk that the cost distribution is still to be entered.
            aplicacaoDiretaGravada = true;
            rateiaCustoItemOrdens();
        }
    }
}

void Janela::gravaParametrosCte(const QString& descricao, const QList<std::pair<QString, QVariant>>& item) {
    // The first save of each CT-e description remembers its product and taxes.
    if (parametroCteGravado_ || descricao.trimmed().isEmpty()) return;
    const QVariant categoria = SeqCategoriaEntrada();
    // Upper case on both sides makes "Frete Peso" and "FRETE PESO" the same description. An
    // existing row is left as it is, so later saves with other taxes do not change what was
    // remembered.
    if (!existe(QStringLiteral("SELECT 1 FROM ZELTA_MAT.PARAMETRO_IMPORT_XML_CTE WHERE SEQUENCIAL_CATEGORIA_ENTRADA = :CATEGORIA "
                               "AND UPPER(MATERIAL_DESCRICAO_DE) = UPPER(:DESCRICAO)"),
                {{QStringLiteral("CATEGORIA"), categoria}, {QStringLiteral("DESCRICAO"), descricao}})) {
        QHash<QString, QVariant> v;
        // The item's binds are indexed by name so that the mapping takes exactly what was written
        // to the item, after all tax decisions, and not the raw values of the document.
        for (const auto& [nome, valor] : item) v.insert(nome, valor);
        grava(QStringLiteral("INSERT /*PRG #1766*/ INTO ZELTA_MAT.PARAMETRO_IMPORT_XML_CTE (SEQUENCIAL_CATEGORIA_ENTRADA, MATERIAL_DESCRICAO_DE, "
                             "CODIGO_MATERIAL, UNIDADE_MEDIDA, CST_ICMS, ALIQUOTA_ICMS, CST_IPI, ALIQUOTA_IPI, CST_PIS_COFINS, ALIQUOTA_PIS, "
                             "ALIQUOTA_COFINS) VALUES (:CATEGORIA, :DESCRICAO, :MATERIAL, :UNIDADE, :CST_ICMS, :ALIQUOTA_ICMS, :CST_IPI, "
                             ":ALIQUOTA_IPI, :CST_PIS, :ALIQUOTA_PIS, :ALIQUOTA_COFINS)"),
              {{QStringLiteral("CATEGORIA"), categoria},
               {QStringLiteral("DESCRICAO"), descricao.toUpper()},
               {QStringLiteral("MATERIAL"), v.value(QStringLiteral("CODIGO_MATERIAL"))},
               {QStringLiteral("UNIDADE"), v.value(QStringLiteral("CODIGO_UNIDADE_MEDIDA"))},
               {QStringLiteral("CST_ICMS"), v.value(QStringLiteral("CODIGO_SITUACAO_TRIBUTARIA"))},
               {QStringLiteral("ALIQUOTA_ICMS"), v.value(QStringLiteral("ALIQUOTA_ICMS_NFE"))},
               {QStringLiteral("CST_IPI"), v.value(QStringLiteral("SITUACAO_TRIBUTARIA_IPI"))},
               {QStringLiteral("ALIQUOTA_IPI"), v.value(QStringLiteral("ALIQUOTA_IPI_NFE"))},
               {QStringLiteral("CST_PIS"), v.value(QStringLiteral("SITUACAO_TRIBUTARIA_PIS"))},
               {QStringLiteral("ALIQUOTA_PIS"), v.value(QStringLiteral("ALIQUOTA_PIS"))},
               {QStringLiteral("ALIQUOTA_COFINS"), v.value(QStringLiteral("ALIQUOTA_COFINS"))}});
    }
    // Raised even when the description was known already. The remaining items of this save are
    // then passed over, until B_GravaClick lowers the flag for the next one.
    parametroCteGravado_ = true;
}

// The save runs in stages: checks with nothing open, the transaction with its writes, and the
// ending after the commit. Which checks fall before or inside the transaction, and which of three
// endings follows, depends on geracao_. notaGravada marks the point of no return and tells the
// error handling whether there is still something to undo.
void Janela::B_GravaClick(QObject* sender) {
    // The document is an invoice already: a second press must not book it twice.
    if (notaGravada)
        recusaGravacao(QStringLiteral("Operação não realizada! O documento ") + NumeroNota +
                       QStringLiteral(" já foi importado por esta janela."));
    // C0.
    const double categoria = TextoParaNumero(edt_CategoriaEntrada->text(), 0);
    // A category of 0 is not passed on; verificaAntesDeGravar refuses it a few lines below.
    if (categoria != 0) SetSeqCategoriaEntrada(categoria);
    // A refused save leaves the window open for another try, so everything an attempt collects is
    // reset here. Otherwise a cost flag or an invoice key from the failed attempt would carry
    // over.
    geraCustoMedio = false;
    SequenciaNotaGravada = 0;
    // Each save remembers the CT-e description it imports (not only the process's first).
    parametroCteGravado_ = false;
    aplicacaoDiretaGravada = false;
    verificaAntesDeGravar();
    const bool verificadoAntes = geracao_.verificaCamposAntesDaTransacao;
    if (verificadoAntes) {
        // C11 and C16-C18 with nothing open: a refusal leaves the database untouched.
        if (RxMemoryData.state() != db::State::Browse) RxMemoryData.post();
        verificaItensDaGravacao();
        verificaEmitente();
    }
    // What the document says of each item, as the detail's rules judge it: an item the detail
    // would refuse is not booked now to be refused there after the commit.
    if (RxMemoryData.state() != db::State::Browse) RxMemoryData.post();
    // Returns the reason, or an empty text when all items pass. The pending edit is posted just
    // before, since the rule has to judge the values as the clerk left them.
    if (const QString recusa = gravacaoxml::recusaRegrasItensDocumento(RxMemoryData, SeqCategoriaEntrada(), DataBaseName());
        !recusa.isEmpty())
        recusaGravacao(recusa);
    // The 4.00 window names the document; the others tell that nothing was imported.
    auto falha = [this](const Exception& e) {
        // Builds the wrapped failure and returns it without throwing, so each place that uses it
        // has to write the throw itself.
        if (geracao_.finalizaNaTransacao) return Exception(QStringLiteral("Importação não realizada!\r\r") + e.message());
        return Exception(QStringLiteral("Erro ao importar nota ") + NumeroNota + QStringLiteral(" - ") + e.message());
    };
    // C21 with nothing open, on the first row of each item agrupaItens makes (its grouping: each
    // remittance note apart): the clerk is told with nothing written and no other clerk's write held.
    const bool complemento = q_CategoriaEntrada.fieldByName("NOTA_COMPLEMENTO").asInteger() != 0;
    // Returns are checked only when quantidadeNaDevolucao is set, and complementary notes only
    // when quantidadeVaziaNoComplemento is set. Without those settings an ordinary purchase is
    // still checked, because both flags of its category are 0.
    if ((geracao_.quantidadeNaDevolucao || q_CategoriaEntrada.fieldByName("DEVOLUCAO").asInteger() == 0) &&
        (!complemento || geracao_.quantidadeVaziaNoComplemento))
        for (int registro : gravacaoxml::primeirasLinhasItens(RxMemoryData, ordemItensGravacao(), {})) {
            RxMemoryData.setRecNo(registro);
            const db::Field& quantidade = RxMemoryData.fieldByName("QuantidadeConvertida");
            // A missing quantity is read as 0 as well, so this line lets only real quantities
            // through. A marked row needs none of its own.
            if (quantidade.asDecimal() != 0 || itemMarcado()) continue;
            // A complementary note may carry no quantity, but not leave it empty.
            if (complemento && !quantidade.isNull()) continue;
            const QString texto = QStringLiteral("Atenção! Existem itens sem quantidade informada!\r\nPara gravar o item é necessário "
                                                 "que a quantidade esteja preenchida! Por Favor Verifique os itens!");
            // Told as the save told it: in its box, or as its failure.
            try {
                if (geracao_.gravacaoEmCaixas) recusaGravacao(texto, nullptr, QStringLiteral("Informação"));
                throw Exception(texto);
            } catch (const Abort&) {
                // Abort is itself an Exception, so it must be caught before the general case. The
                // clerk has already seen the box, and wrapping the abort would show a second
                // message.
                throw;
            } catch (const Exception& e) {
                if (geracao_.finalizaFamiliaAnterior) throw;
                throw falha(e);
            }
        }

    // Asked with nothing open yet: a document without its issuer's signature is booked only on the clerk's word.
    const QString documento =
        (especieLida_ == QLatin1String("CTE") ? QStringLiteral("CT-e ") : QStringLiteral("NF-e ")) + NumeroNota;
    // The answer is kept in the window, so a save refused later and pressed again does not repeat
    // the question. It is asked before the transaction, as waiting for the clerk would otherwise
    // hold locks.
    if (!semAssinatura_.dada())
        semAssinatura_ = ConfirmaDocumentoSemAssinatura(assinaturasLidas_, semConfiancaLida_, documento);

    // Executes nothing; it only supplies the database on which the transaction is opened.
    db::Query conexao(DataBaseName());
    // Inside a transaction the caller opened, the work runs under a savepoint:
    // a refused save undoes only its own rows.
    db::Transaction transacao(conexao.database());
    try {
        // Values still in an edit buffer would be missed by the loops below, so both tables are
        // posted first.
        if (RxMemoryData.state() != db::State::Browse) RxMemoryData.post();
        if (RxMDistribuicaoCusto.state() != db::State::Browse) RxMDistribuicaoCusto.post();
        if (!verificadoAntes) verificaItensDaGravacao();
        // Without a distribution grid each item's cost is split as it is written.
        if (!geracao_.rateioDoItemPelasOrdens) distribuiCustoOrdensCompra();
        // The cost lines must be complete before they are compared with the items, so all
        // distribution steps stand before verificaDistribuicaoContraItens.
        if (!geracao_.gravacaoEmCaixas) {
            distribuiCustoImportacaoEmLote();
            distribuiCustoFrete();
        }
        if (!geracao_.rateioDoItemPelasOrdens) verificaDistribuicaoContraItens();
        if (!verificadoAntes) verificaEmitente();
        // Checked again here: another clerk may have booked the same document since it was opened.
        const QString duplicada = NotaEntradaComChave(QString(ChaveAcessoNFe).remove(QStringLiteral("NFe")));
        // Thrown as an ordinary failure, so the rollback and the wording below apply to it.
        if (!duplicada.isEmpty()) throw Exception(duplicada);
        // Comes first among the writes because it draws SequenciaNotaGravada, the key under which
        // the following steps attach their rows.
        gravaNotaEntrada();
        RegistraDocumentoSemAssinatura(SequenciaNotaGravada, semAssinatura_, documento);
        gravaOrdensCompraAnimais();
        gravaBoletinsOcorrencia();
        gravaCodigosFornecedor();
        // agrupaItens fills the table that gravaItens reads, and the conversions still work on the
        // ungrouped rows in between. gravaItens must not move ahead of the grouping.
        agrupaItens();
        gravaConversoesEMapeamentos();
        gravaItens();
        if (!geracao_.rateioDoItemPelasOrdens) gravaDistribuicaoCusto();
        // The package generates the invoice's taxation from the items just written.
        if (geracao_.tributacaoPeloPacote) detalhe_entrada::GeraTributacaoNota(SequenciaNotaGravada, DataBaseName());
        gravaOrdensCompra();
        gravaTitulos();
        gravaDocumentosReferenciados(SequenciaNotaGravada);
        if (!geracao_.tributacaoPeloPacote) atualizaCaixasOrdemTransferencia();
        if (geracao_.finalizaFamiliaAnterior) {
            // This ending commits by itself, as does finalizaNaTransacao below, so the return
            // passes over the commit and finalizaGravacao. A failure after their commit still
            // arrives at the catch below, where notaGravada prevents a rollback.
            finalizaFamiliaAnterior(sender, transacao);
            return;
        }
        if (geracao_.finalizaNaTransacao) {
            finalizaNaTransacao(sender, transacao);
            return;
        }
        ImportadoComInconsistencia = false;
        transacao.commit();
        // Set only once commit() has returned. Set earlier, a failing commit would look like a
        // saved invoice: nothing would be rolled back, and the next press would be refused as a
        // duplicate.
        notaGravada = true;
    } catch (const Exception& e) {
        // Before the commit nothing stays; after it the invoice does, and the window stays open.
        if (!notaGravada) {
            // The key belongs to rows that are being undone, so it must not remain as if the
            // invoice existed.
            SequenciaNotaGravada = 0;
            transacao.rollback();
        }
        // The earlier family's save passes the failure on as it came; a refusal already told to the clerk ends
        // silently, not again wrapped in words of its own.
        if (geracao_.finalizaFamiliaAnterior || dynamic_cast<const Abort*>(&e)) throw;
        throw falha(e);
    }
    // Committed: a failure from here on leaves the invoice and the window open.
    try {
        // Outside the first try on purpose: the invoice is committed, and a failure here is
        // reported without touching the transaction.
        finalizaGravacao(sender);
    } catch (const Abort&) {
        throw;
    } catch (const Exception& e) {
        throw falha(e);
    }
}

void Janela::finalizaNaTransacao(QObject* sender, db::Transaction& transacao) {
    // Copied because the steps below run after the commit and refresh other windows; they all work
    // on this one key.
    const double sequencial = SequenciaNotaGravada;
    // E1: the whole document, inside the transaction.
    gravaXMLNotaEntrada(sequencial);
    // E3: the average costs of the new invoice's own items, the list standing on it.
    if (geraCustoMedio && F_Nota_Entrada_Novo) reabreListaNaNota(sequencial);
    // Still before the commit, so a failure in the cost calculation undoes the invoice too.
    atualizaDadosCustoMedioUnitario(sequencial);
    ImportadoComInconsistencia = false;
    transacao.commit();
    // From here on a failure is reported but the invoice stays, and a second press of the button
    // is refused.
    notaGravada = true;
    // E2, after the commit: a refused save leaves the picked CT-e file where it was.
    if (F_Dados_XML_Novo) F_Dados_XML_Novo->moverXML();
    // Unattended, no change action opens the detail to clear the import flag
    // E5 raises: it is cleared when this ending is over, however it ends.
    const auto flagDoLote = qScopeGuard([] {
        // The window is looked up when the guard runs, not when it is created, so a list closed in
        // the meantime is simply skipped.
        if (ImportacaoEmLote && F_Nota_Entrada_Novo && F_Nota_Entrada_Novo->notaDetalhe())
            F_Nota_Entrada_Novo->notaDetalhe()->ImportandoXML = false;
    });
    // E4-E6.
    {
        // Hides the panel on every way out of the block, so a failing refresh does not leave it
        // lying over the window.
        const auto escondePainel = qScopeGuard([this] { pnlGerandoNota->hide(); });
        pnlGerandoNota->move(400, 264);
        pnlGerandoNota->show();
        pnlGerandoNota->raise();
        // Draws at once. The refresh below keeps the interface busy, and a normal paint request
        // would wait until it is over.
        pnlGerandoNota->repaint();
        atualizaTelasNotaEntrada(sequencial);
    }
    // E8.
    if (!ImportacaoEmLote)
        ui::Dialogs::messageBox(QStringLiteral("Documento ") + NumeroNota + QStringLiteral(" - Dados Importados com sucesso."),
                                QStringLiteral("Informação"), ui::MB_ICONINFORMATION);
    // An unattended import opens no window: its caller goes on with the next document.
    if (ImportacaoEmLote) return;
    // E9, E10.
    if (F_Nota_Entrada_Novo && F_Nota_Entrada_Novo->notaDetalhe()) F_Nota_Entrada_Novo->B_AlteraClick(sender);
    // Read before the result is set, since setting it is what ends a modal display. A modal window
    // closes through its result; only one shown normally and still visible is closed by hand.
    const bool modal = inModalShow();
    setModalResult(ui::mrOk);
    if (!modal && isVisible()) close();
}

void Janela::finalizaFamiliaAnterior(QObject*, db::Transaction& transacao) {
    // The local copy serves the cost calculation at the very end, after the window has been
    // closed.
    const double sequencial = SequenciaNotaGravada;
    // The whole document with the invoice: a refused commit keeps neither.
    gravaXMLNotaEntrada(sequencial);
    transacao.commit();
    notaGravada = true;
    // E1, E2: told once the invoice is really there.
    ui::Dialogs::messageBox(QStringLiteral("Dados Importados com sucesso."), QStringLiteral("Informação"), ui::MB_ICONINFORMATION);
    // Direct application items were written with the invoice, and gravaItens raised the flag for
    // them. The reminder comes after the commit, when there is an invoice on which to enter the
    // distribution.
    if (aplicacaoDiretaGravada)
        ui::Dialogs::messageBox(QStringLiteral("No documento importado existem itens de aplicação direta.\rAntes de fechar esta nota "
                                               "de entrada deverá ser informado a distribuição de custos do item."),
                                QStringLiteral("Importação XML"), ui::MB_ICONINFORMATION);
    // E3, E4.
    importacaoConcluida();
    // As in the other ending, the modal state is taken before the result is set, and close() is
    // left to the window shown normally.
    const bool modal = inModalShow();
    setModalResult(ui::mrOk);
    if (!modal && isVisible()) close();
    // E7: the earlier incoming-invoice windows work the average costs out on
    // the new invoice; without them open the costs wait for its next edit.
    if (geraCustoMedio) AtualizaCustoMedioNotaEntradaAnterior(sequencial, this);
}

void Janela::reabreListaNaNota(double sequencial) {
    // The list shows the new invoice, whatever its situation and date.
    db::Query& q = F_Nota_Entrada_Novo->Q_Nota_Entrada;
    // Closed before its conditions and parameters change, then opened again with the new ones. The
    // list window must exist: this method does not test for it, and its callers do.
    q.close();
    notaentrada::FiltrosListaNotaEntrada(q, true, CodigoEmpresa);
    // All six situations are switched on, so the new invoice appears whatever the clerk had
    // selected in the list's filter; the key below then picks the invoice.
    for (const char* p : {"ABERTA", "DIVERGENTE", "FECHADA", "ADVERTENCIA", "CANCELADA", "DENEGADA"})
        q.paramByName(QString::fromLatin1(p)).setAsString(QStringLiteral("S"));
    q.paramByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA")).setAsFloat(sequencial);
    q.open();
}

void Janela::atualizaTelasNotaEntrada(double sequencial) {
    TF_Nota_Entrada_Novo* lista = F_Nota_Entrada_Novo.data();
    // Without an open list there is nothing to refresh, and the import is complete all the same.
    if (!lista) return;
    // Must come before the detail is touched: the detail is given this very query as its invoice,
    // and DEVOLUCAO is read from its current row.
    reabreListaNaNota(sequencial);
    NotaEntradaDetalhe* detalhe = lista->notaDetalhe();
    if (detalhe) {
        db::Query& itens = detalhe->itensEntrada();
        // The items are read again under the new key, so the detail does not go on showing those
        // of the invoice it held before.
        itens.close();
        itens.paramByName(QStringLiteral("sequencial_nota_entrada")).setValue(sequencial);
        itens.open();
        detalhe->solicita_boletim_ocorrencia = 0;
        // The detail treats the invoice as being imported until the list's change action opens it.
        detalhe->ImportandoXML = true;
        detalhe->SequenceNotaEntradaImportacao = sequencial;
        detalhe->usaNota(&lista->Q_Nota_Entrada);
        // The field may be absent from the list's query; 0 is then passed, the same as for an
        // invoice that is not a return.
        const db::Field* devolucao = lista->Q_Nota_Entrada.findField(QStringLiteral("DEVOLUCAO"));
        detalhe->HabilitaFornecedorOuCliente(devolucao ? int(devolucao->asInteger()) : 0);
    }
    // Draws the panel again after the reopened windows may have painted over it.
    pnlGerandoNota->repaint();
}

} // namespace zelta
