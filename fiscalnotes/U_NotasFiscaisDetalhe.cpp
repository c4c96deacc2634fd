/*
 * Edits one outgoing fiscal note on a tabbed form, together with its items, discounts, tax lines
 * and referenced documents. FormShow drives the opening: it binds the note row in MainTable, reads
 * the settings that shape the form, and calls AbreItens, AbreTributacao and validaCategoria to
 * fill the lists and show the panels that apply. The handlers after it work on that same row
 * through Campo, and those that touch discounts or tax lines save the pending note first through
 * GravaNotaAntes. AlteraRegistro wraps the base class edit so that a save first compares the row
 * with what the database holds. Closing the form writes a discount still being edited and, when
 * tax lines were changed, runs a validation procedure on the note.
 */
#include "fiscalnotes/U_NotasFiscaisDetalhe.h"

#include "fiscalnotes/RegrasNotaFiscalDetalhe.h"
#include "fiscalnotes/U_NotasFiscais.h"
#include "fiscalnotes/U_NotasFiscaisAvulsasItensDetalhe.h"
#include "fiscalnotes/U_NotasFiscaisDetalhe_p.h"
#include "fiscalnotes/U_NotasFiscaisFaturamentoItensDetalhe.h"
#include "fiscalnotes/U_NotasFiscaisDevolucaoItensDetalhe.h"
#include "fiscalnotes/U_NotasFiscaisGadoItensDetalhe.h"
#include "fiscalnotes/U_NotasFiscaisTributacaoDetalhe.h"
#include "frame/C_PesquisaGlobal5.h"
#include "frame/LibraryFrame.h"
#include "frame/U_ZELTA.h"
#include "platform/core/Exception.h"
#include "platform/db/Connection.h"
#include "platform/db/Parameter.h"
#include "platform/db/Values.h"
#include "platform/ui/NumberText.h"
#include "platform/ui/Application.h"
#include "platform/ui/Colors.h"
#include "platform/ui/ControlEvents.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ToolBar.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QScopeGuard>
#include <QScrollArea>

namespace zelta {

using namespace notasfiscaisdetalhe;
namespace regras = regras_nota_saida;

namespace {

// A locked control: disabled, in the menu colour; an open one: enabled, in the window colour.
void trava(QWidget* w, bool travado) {
    ui::applyLook(w, travado ? ui::Look::ReadOnly : ui::Look::Editable);
    w->setEnabled(!travado);
}

// A name in the list that the query does not have is skipped, so a format can be given for a
// column that only some versions of a select return.
void formata(db::Query& q, const char* formato, std::initializer_list<const char*> campos) {
    for (const char* c : campos)
        if (db::Field* f = q.findField(QString::fromLatin1(c))) f->setDisplayFormat(QString::fromLatin1(formato));
}

} // namespace

// The queries get their SQL before any control is built, the pages are added before LigaEventos
// runs, and the item forms are created before fireCreate, which comes last so that whatever it
// triggers finds the whole form in place. DS_Nota starts without a dataset, because the note row
// is only known when the form is shown.
TF_NotasFiscaisDetalhe::TF_NotasFiscaisDetalhe(QWidget* owner)
    : TF_DetailGrid5(owner),
      DS_Nota(QStringLiteral("DS_Nota")),
      Q_ModalidadeFrete(DataBaseName(), QStringLiteral("Q_ModalidadeFrete")),
      DS_ModalidadeFrete(QStringLiteral("DS_ModalidadeFrete"), &Q_ModalidadeFrete),
      Q_Totais(DataBaseName(), QStringLiteral("Q_Totais")),
      DS_Totais(QStringLiteral("DS_Totais"), &Q_Totais),
      Q_Desconto_Nota(DataBaseName(), QStringLiteral("Q_Desconto_Nota")),
      Upd_Desconto_Nota(QStringLiteral("Upd_Desconto_Nota")),
      DS_Desconto_Nota(QStringLiteral("DS_Desconto_Nota"), &Q_Desconto_Nota),
      Q_Tributacao_Saida(DataBaseName(), QStringLiteral("Q_Tributacao_Saida")),
      Upd_Tributacao_Saida(QStringLiteral("Upd_Tributacao_Saida")),
      DS_Tributacao_Saida(QStringLiteral("DS_Tributacao_Saida"), &Q_Tributacao_Saida),
      Q_NotaSaidaDocumentos(DataBaseName(), QStringLiteral("Q_NotaSaidaDocumentos")),
      DS_NotaSaidaDocumentos(QStringLiteral("DS_NotaSaidaDocumentos"), &Q_NotaSaidaDocumentos),
      Q_Item_Saida(DataBaseName(), QStringLiteral("Q_Item_Saida")),
      Upd_Item_Saida(QStringLiteral("Upd_Item_Saida")),
      DS_Item_Saida(QStringLiteral("DS_Item_Saida"), &Q_Item_Saida),
      Q_Item_Servico(DataBaseName(), QStringLiteral("Q_Item_Servico")),
      Upd_Item_Servico(QStringLiteral("Upd_Item_Servico")),
      DS_Item_Servico(QStringLiteral("DS_Item_Servico"), &Q_Item_Servico),
      Q_Item_Devolucao(DataBaseName(), QStringLiteral("Q_Item_Devolucao")),
      Upd_Item_Devolucao(QStringLiteral("Upd_Item_Devolucao")),
      DS_Item_Devolucao(QStringLiteral("DS_Item_Devolucao"), &Q_Item_Devolucao),
      Q_Item_Gado(DataBaseName(), QStringLiteral("Q_Item_Gado")),
      Upd_Item_Gado(QStringLiteral("Upd_Item_Gado")),
      DS_Item_Gado(QStringLiteral("DS_Item_Gado"), &Q_Item_Gado),
      Q_UF(DataBaseName(), QStringLiteral("Q_UF")) {
    setObjectName(QStringLiteral("F_NotasFiscaisDetalhe"));
    setCaption(QStringLiteral("Detalhes Nota Fiscal"));

    Q_ModalidadeFrete.sql().setText(QString::fromUtf8(kSqlModalidadeFrete));
    Q_Totais.sql().setText(QString::fromUtf8(kSqlTotais));
    Q_Desconto_Nota.sql().setText(QString::fromUtf8(kSqlDesconto));
    Upd_Desconto_Nota.modifySQL().setText(QString::fromUtf8(kSqlGravaDesconto));
    // With cached updates a posted row stays in memory until applyUpdates runs, and the update
    // object supplies the statement that writes it. The discount list only has a modify statement,
    // so its rows can be changed here but not added or removed; the tax list below has all three.
    Q_Desconto_Nota.setCachedUpdates(true);
    Q_Desconto_Nota.setUpdateObject(&Upd_Desconto_Nota);
    Q_Tributacao_Saida.sql().setText(QString::fromUtf8(kSqlTributacao));
    Upd_Tributacao_Saida.modifySQL().setText(QString::fromUtf8(kSqlAlteraTributacao));
    Upd_Tributacao_Saida.insertSQL().setText(QString::fromUtf8(kSqlInsereTributacao));
    Upd_Tributacao_Saida.deleteSQL().setText(QString::fromUtf8(kSqlExcluiTributacao));
    Q_Tributacao_Saida.setCachedUpdates(true);
    Q_Tributacao_Saida.setUpdateObject(&Upd_Tributacao_Saida);
    Q_NotaSaidaDocumentos.sql().setText(QString::fromUtf8(kSqlDocumentos));
    // Only the write statement is set here. The select of Q_Item_Saida depends on the company's
    // business line and is chosen by AbreItens for each note.
    Upd_Item_Saida.modifySQL().setText(QString::fromUtf8(kSqlGravaItemSaida));
    Q_Item_Saida.setCachedUpdates(true);
    Q_Item_Saida.setUpdateObject(&Upd_Item_Saida);
    Q_Item_Servico.sql().setText(QString::fromUtf8(kSqlItemServico));
    Upd_Item_Servico.modifySQL().setText(QString::fromUtf8(kSqlGravaItemServico));
    Q_Item_Servico.setCachedUpdates(true);
    Q_Item_Servico.setUpdateObject(&Upd_Item_Servico);
    Q_Item_Devolucao.sql().setText(QString::fromUtf8(kSqlItemDevolucao));
    Upd_Item_Devolucao.modifySQL().setText(QString::fromUtf8(kSqlGravaItemDevolucao));
    Q_Item_Devolucao.setCachedUpdates(true);
    Q_Item_Devolucao.setUpdateObject(&Upd_Item_Devolucao);
    Q_Item_Gado.sql().setText(QString::fromUtf8(kSqlItemGado));
    Upd_Item_Gado.modifySQL().setText(QString::fromUtf8(kSqlGravaItemGado));
    Q_Item_Gado.setCachedUpdates(true);
    Q_Item_Gado.setUpdateObject(&Upd_Item_Gado);
    Q_UF.sql().setText(QString::fromUtf8(kSqlUF));

    MontaCabecalho();
    // The page control exists before the page builders run, and LigaEventos follows the last of
    // them because it needs their controls. A new page belongs between these two points.
    PageControl1 = new ui::PageControl(QStringLiteral("PageControl1"), this);
    ClientLayout()->addWidget(PageControl1, 1);
    MontaCorpo();
    MontaItens();
    MontaTransporte();
    MontaValores();
    MontaDocumentos();
    LigaEventos();

    // The New button and its menu entry are taken away, so this window offers no way to start
    // another note.
    B_Novo->hide();
    Novo1->setVisible(false);
    // The item and tax windows are created once, along with this form, and reused for each line
    // that is opened. The destructor releases them, so a window added here needs its matching
    // free() there.
    F_NotasFiscaisTributacaoDetalhe = zelta::Application->createForm<TF_NotasFiscaisTributacaoDetalhe>(this, nullptr);
    F_NotasFiscaisFaturamentoItensDetalhe =
        zelta::Application->createForm<TF_NotasFiscaisFaturamentoItensDetalhe>(this, nullptr);
    F_NotasFiscaisGadoItensDetalhe = zelta::Application->createForm<TF_NotasFiscaisGadoItensDetalhe>(this, nullptr);
    F_NotasFiscaisDevolucaoItensDetalhe =
        zelta::Application->createForm<TF_NotasFiscaisDevolucaoItensDetalhe>(this, nullptr);
    F_NotasFiscaisAvulsasItensDetalhe =
        zelta::Application->createForm<TF_NotasFiscaisAvulsasItensDetalhe>(this, nullptr);
    resize(900, 701);
    fireCreate();
}

// Each pointer is tested before free(), so a window that was not created is passed over.
TF_NotasFiscaisDetalhe::~TF_NotasFiscaisDetalhe() {
    if (F_NotasFiscaisTributacaoDetalhe) F_NotasFiscaisTributacaoDetalhe->free();
    if (F_NotasFiscaisFaturamentoItensDetalhe) F_NotasFiscaisFaturamentoItensDetalhe->free();
    if (F_NotasFiscaisGadoItensDetalhe) F_NotasFiscaisGadoItensDetalhe->free();
    if (F_NotasFiscaisDevolucaoItensDetalhe) F_NotasFiscaisDevolucaoItensDetalhe->free();
    if (F_NotasFiscaisAvulsasItensDetalhe) F_NotasFiscaisAvulsasItensDetalhe->free();
}

// --- Opening ------------------------------------------------------------------------

double TF_NotasFiscaisDetalhe::Sequencial() const { return Campo("SEQUENCIAL_NOTA_SAIDA").asFloat(); }
double TF_NotasFiscaisDetalhe::Empresa() const { return Campo("CODIGO_EMPRESA").asFloat(); }
// Every access to the note row by field name in the handlers passes through here or uses MainTable
// directly. Without a row in edit the call ends in an exception with a readable message instead of
// a null dereference.
db::Field& TF_NotasFiscaisDetalhe::Campo(const char* nome) const {
    if (!MainTable) throw Exception(QStringLiteral("Nenhuma nota fiscal em edição."));
    return MainTable->fieldByName(nome);
}

namespace {
// The columns the form writes, as the note's save sets them.
const char* const kColunasGravadas[] = {
    "SEQUENCIAL_CATEGORIA_PEDIDO",
    "CODIGO_INDICE",
    "CHAVE_ACESSO_NFE",
    "ID_NOTA_FISCAL_REFERENCIA",
    "SEQUENCIAL_PDV",
    "NUMERO_CUPOM_FISCAL",
    "DATA_EMISSAO_CUPOM_FISCAL",
    "SELO_FISCAL_NUMERO",
    "SELO_FISCAL_DIGITO",
    "SELO_FISCAL_SERIE",
    "ESPECIE_VOLUMES",
    "QUANTIDADE_VOLUMES",
    "PESO_LIQUIDO",
    "PESO_BRUTO",
    "MARCA",
    "OBSERVACOES_CORPO",
    "OBSERVACAO_MANUAL_LIVRO",
    "OBSERVACOES",
    "SEQUENCIAL_TRANSPORTADORA",
    "PLACA_VEICULO",
    "UF_PLACA",
    "TIPO_FRETE",
    "TOTAL_PRODUTOS",
    "VALOR_TOTAL",
    "VALOR_IPI",
};
// The access key is the NF-e's in the list, not the stored column: it is not compared.
bool comparada(const char* coluna) { return QLatin1String(coluna) != QLatin1String("CHAVE_ACESSO_NFE"); }
} // namespace

// Detects a change made by someone else since the list was read. The values the form loaded
// (oldValue) are compared with the stored ones; a missing row raises the "deleted" error and a
// differing column the "changed" error. Either exception leaves beforePost and so stops the post.
void TF_NotasFiscaisDetalhe::VerificaNotaInalterada() {
    // The browser's list is a union, which its update object cannot trace to
    // the stored columns; the form compares them itself, with the row locked,
    // inside the save's transaction.
    QStringList colunas;
    for (const char* c : kColunasGravadas)
        if (comparada(c)) colunas << QString::fromLatin1(c);
    // The row is found by the old key value, the one it had when it was loaded. FOR UPDATE holds
    // the lock until the transaction ends, so nobody can alter the row between this comparison and
    // the write that follows.
    db::Query q(DataBaseName(), QStringLiteral("Q_NotaGravada"));
    q.open(QStringLiteral("SELECT %1 FROM ZELTA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = :S FOR UPDATE")
               .arg(colunas.join(u',')),
           {{QStringLiteral("S"), Campo("SEQUENCIAL_NOTA_SAIDA").oldValue()}});
    if (q.isEmpty()) throw db::DatabaseError(db::UpdateSQL::kRegistroExcluido);
    // The same list of names built the select, so each column looked up here is present in the
    // result.
    for (const QString& c : colunas) {
        QVariant lido = Campo(c.toLatin1().constData()).oldValue();
        QVariant gravado = q.fieldByName(c).value();
        // For this column null and zero count as the same. A loaded 0 against a stored null
        // passes, while a loaded 0 against a stored 5 still raises the error.
        if (c == QLatin1String("VALOR_IPI")) {
            if (lido.isNull()) lido = 0;
            if (gravado.isNull()) gravado = 0;
        }
        // Null is tested before the values: null on one side only is a change, null on both sides
        // is not, and compare runs only when both sides hold a value.
        if (lido.isNull() != gravado.isNull() || (!lido.isNull() && db::values::compare(lido, gravado, false) != 0))
            throw db::DatabaseError(db::UpdateSQL::kRegistroAlterado);
    }
}

// Gives the note's update object its write statement, then hooks the comparison into beforePost
// for the length of the base class call. The hook is in force only until that call returns, so a
// post made after it does not go through VerificaNotaInalterada.
void TF_NotasFiscaisDetalhe::AlteraRegistro(db::Query& MTable) {
    if (db::UpdateSQL* upd = MTable.updateObject()) upd->modifySQL().setText(QString::fromUtf8(kSqlGravaNota));
    // The earlier handler is copied, not referenced, because the next lines overwrite the
    // original. The scope guard puts it back even when the base class throws; otherwise the
    // handlers would pile up, one more for each edit.
    const auto anterior = MTable.beforePost;
    const auto restaura = qScopeGuard([&MTable, anterior] { MTable.beforePost = anterior; });
    MTable.beforePost = [this, anterior](db::DataSet& ds) {
        if (anterior) anterior(ds);
        // Only an edit has a stored row to compare with. An insert would find none and be reported
        // as deleted.
        if (ds.state() == db::State::Edit) VerificaNotaInalterada();
    };
    TF_DetailGrid5::AlteraRegistro(MTable);
}

// FormShow calls this with false at the start and with true near the end. The rural-property
// controls take part only if one of them is enabled at the time of the call, so a note without
// that row keeps it disabled. Once they have been locked, a later call with false does not open
// them; FormShow enables them itself when the note needs them.
void TF_NotasFiscaisDetalhe::TravaCabecalho(bool trava) {
    const bool propriedade = btnPropriedade->isEnabled() || edtPropriedade->isEnabled();
    for (QWidget* w :
         std::initializer_list<QWidget*>{edtNumero, edtEspecie, edtSerie, edtCodigoDestinatario, edtEmpresa, edtUF,
                                         edtEmissao, edtSaida, edtValorFrete, edtAliquotaFrete}) {
        zelta::trava(w, trava);
    }
    if (propriedade) {
        zelta::trava(edtPropriedade, trava);
        btnPropriedade->setEnabled(!trava);
    }
}

// The same window serves one note after another, so everything that depends on the note, the
// company or the category is read again here. The order matters: the version and settings come
// before the lists that use them, and the property row is decided before the header is locked.
void TF_NotasFiscaisDetalhe::FormShow(QObject* sender) {
    DS_Nota.setDataSet(MainTable);
    // "3.10" is handed over as the fallback version. The result later selects the freight
    // modalities that can be chosen.
    versao_xml_nfe = db::Query::scalar(QString::fromUtf8(kSqlVersaoXml),
                                       {{QStringLiteral("CODIGO_EMPRESA"), Empresa()}}, QStringLiteral("3.10"))
                         .toString();
    // The header is open while the base class prepares the form; edtEmpresa, named below as the
    // first tab field, is among these controls. The lock comes back once the note has been loaded.
    TravaCabecalho(false);

    // The access key of a note whose NF-e text exists is the NF-e's own.
    const bool temArquivo = db::Query::scalar(QString::fromUtf8(kSqlArquivoTexto),
                                              {{QStringLiteral("SEQUENCIAL_NOTA_SAIDA"), Sequencial()}}, 0)
                                .toInt() > 0;
    // The field is closed both for the data binding and for typing, and its look follows. A note
    // without the text has the key open for manual entry.
    edtChaveAcesso->setDataReadOnly(temArquivo);
    edtChaveAcesso->setReadOnly(temArquivo);
    ui::applyLook(edtChaveAcesso, temArquivo ? ui::Look::ReadOnly : ui::Look::Editable);

    FirstTabField = edtEmpresa;
    TF_DetailGrid5::FormShow(sender);

    // Read here because both the freight label below and the choice of the property row further
    // down depend on it.
    v_calculo_faturamento = LeConfiguracao(QStringLiteral("calculo_faturamento")).toString();
    alterou_tributacao = false;
    lblValorFrete->setText(v_calculo_faturamento == QLatin1String("METODO_C") ? QStringLiteral("Base de Cálculo Frete")
                                                                              : QStringLiteral("Valor Frete"));

    // Any origin other than "Avulsa" and "Faturamento" is treated as a return. The recipient
    // controls are then bound to the supplier columns instead of the customer ones, so the same
    // two controls serve both cases.
    const bool devolucao = Campo("DESC_ORIGEM").asString() != QLatin1String("Avulsa") &&
                           Campo("DESC_ORIGEM").asString() != QLatin1String("Faturamento");
    lblDestinatario->setText(devolucao ? QStringLiteral("Fornecedor") : QStringLiteral("Cliente"));
    edtCodigoDestinatario->setDataField(devolucao ? QStringLiteral("CODIGO_FORNECEDOR")
                                                  : QStringLiteral("CODIGO_CLIENTE"));
    txtDestinatario->setDataField(devolucao ? QStringLiteral("RAZAO_SOCIAL_FORNECEDOR")
                                            : QStringLiteral("RAZAO_SOCIAL_CLIENTE"));
    AbreItens();
    PageControl1->setActivePage(tbCorpo);
    if (edtEspecieReferenciada->isEnabled() && edtEspecieReferenciada->isVisible())
        edtEspecieReferenciada->setFocus();
    else
        edtIndice->setFocus();

    // The query is closed before its parameter changes and opened again with the new version. The
    // combo is reloaded only after that, or it would keep the entries of the note shown before.
    Q_ModalidadeFrete.close();
    Q_ModalidadeFrete.paramByName(QStringLiteral("VERSAO_XML_NFE")).setAsString(versao_xml_nfe);
    Q_ModalidadeFrete.open();
    cbModalidadeFrete->reloadList();
    AbreTributacao();
    Q_Desconto_Nota.close();
    Q_Desconto_Nota.paramByName(QStringLiteral("SEQUENCIAL_NOTA_SAIDA")).setAsFloat(Sequencial());
    Q_Desconto_Nota.open();
    formata(Q_Desconto_Nota, "0.00", {"PERCENTUAL"});
    ui::setValueKinds(Q_Desconto_Nota, {{"VALOR", ui::ValueKind::Money}});
    // A note without discounts has no row to edit, so both the grid and its button are switched
    // off.
    const bool temDesconto = !Q_Desconto_Nota.isEmpty();
    DBGrid_Desconto->setEnabled(temDesconto);
    B_Modifica_Desconto->setEnabled(temDesconto);
    numero_pedido = Campo("NUMERO_PEDIDO").asString();
    Q_Totais.close();
    Q_Totais.paramByName(QStringLiteral("SEQUENCIAL_NOTA_SAIDA")).setAsFloat(Sequencial());
    Q_Totais.open();
    ui::setValueKinds(Q_Totais, {{"TOTAL_PRODUTOS", ui::ValueKind::Money}, {"TOTAL_NOTA", ui::ValueKind::Money}, {"TOTAL_DESCONTOS", ui::ValueKind::Money}});

    // The rural-property row: by the customer's relationships and the company's business line.
    const auto relacionamento = [this](int tipo) {
        return db::Query::scalar(QString::fromUtf8(kSqlRelacionamentoEntidade),
                                 {{QStringLiteral("CODIGO_CLIENTE"), Campo("CODIGO_CLIENTE").value()},
                                  {QStringLiteral("CODIGO_TIPO_ENTIDADE"), tipo}},
                                 0)
                   .toInt() > 0;
    };
    const QString ramo = RamoAtividadeEmpresa(Empresa());
    bool propriedade = false;
    // The first matching rule wins. With METODO_A the customer's relationship alone decides, even
    // for an AGRI company. With METODO_C and a FRIG company relationship 5 decides, and with
    // METODO_C and an AGRI company the row appears whatever the customer's relationships.
    if (v_calculo_faturamento == QLatin1String("METODO_A"))
        propriedade = relacionamento(9);
    else if (ramo == QLatin1String("FRIG") || ramo == QLatin1String("SOAP"))
        propriedade = relacionamento(5);
    else
        propriedade = ramo == QLatin1String("AGRI");
    // The panel is 20 pixels taller when the property row is used.
    pnlCabecalho->setFixedHeight(propriedade ? 148 : 128);
    // These two must be set before TravaCabecalho(true) below, which looks at their enabled state
    // to decide whether to include them in the lock.
    edtPropriedade->setEnabled(propriedade);
    btnPropriedade->setEnabled(propriedade);

    // The two totals can be typed over only by a user with the right; for others they are locked
    // even though the rest of the note can be edited.
    const bool valores = Usuario_Autorizado_Alterar_Notas();
    for (ui::DBEdit* e : {edtValorTotal, edtTotalProdutos}) zelta::trava(e, !valores);

    utiliza_nfe =
        db::Query::scalar(QString::fromUtf8(kSqlUtilizaNfe), {{QStringLiteral("CODIGO_EMPRESA"), Empresa()}}, 0)
            .toInt();
    // Tax lines can be edited by hand only when utiliza_nfe is not 1. The fallback 0 therefore
    // leaves the buttons enabled.
    for (ui::SpeedButton* b : {B_Adiciona_Tributacao, B_Modifica_Tributacao, B_Exclui_Tributacao})
        b->setEnabled(utiliza_nfe != 1);

    // This can put the note into edit mode by itself, when the category's rules differ from what
    // the row holds. It also sets the height of the window.
    validaCategoria();
    TravaCabecalho(true);

    valida_cfop = Campo("VALIDA_CFOP").asInteger();
    Q_NotaSaidaDocumentos.close();
    Q_NotaSaidaDocumentos.paramByName(QStringLiteral("SEQUENCIAL_NOTA_SAIDA")).setAsFloat(Sequencial());
    Q_NotaSaidaDocumentos.open();
    ui::setValueKinds(Q_NotaSaidaDocumentos, {{"VALOR_TOTAL", ui::ValueKind::Money}});
}

// The four conditions exclude each other, so exactly one item tab is visible and one item query is
// open for a note. The buttons at the end rely on this: a closed query leaves its button disabled.
void TF_NotasFiscaisDetalhe::AbreItens() {
    const QString origem = Campo("DESC_ORIGEM").asString();
    const QString ramo = RamoAtividadeEmpresa(Empresa());
    const bool faturamento = origem == QLatin1String("Faturamento");
    const bool avulsa = origem == QLatin1String("Avulsa");
    // A return lists its material items, except a FRIG company's return without them, which lists its cattle.
    const bool gado =
        !faturamento && !avulsa && ramo == QLatin1String("FRIG") && Campo("SITUACAO_DEV").asInteger() <= 0;
    const bool devolucao = !faturamento && !avulsa && !gado;
    tbItensFaturamento->setTabVisible(faturamento);
    tbItensAvulsa->setTabVisible(avulsa);
    tbItensDevolucao->setTabVisible(devolucao);
    tbItensGado->setTabVisible(gado);
    // All four are closed first, so the lists of the previous note do not stay open when this one
    // has another origin, and the parameters below are set on closed queries.
    Q_Item_Saida.close();
    Q_Item_Servico.close();
    Q_Item_Devolucao.close();
    Q_Item_Gado.close();
    if (faturamento) {
        // Chosen again for each note: the company may differ from the last one's.
        Q_Item_Saida.sql().setText(sqlItemSaida(ramo == QLatin1String("FRIG") || ramo == QLatin1String("SOAP")));
        Q_Item_Saida.paramByName(QStringLiteral("sequencial_nota_saida")).setAsFloat(Sequencial());
        Q_Item_Saida.open();
        formata(Q_Item_Saida, ",0.00000000", {"VALOR_UNITARIO"});
        ui::setValueKinds(Q_Item_Saida, {{"QUANTIDADE", ui::ValueKind::Quantity}});
        // CFOP codes are plain numbers (6101).
        formata(Q_Item_Saida, "0", {"CODIGO_NATUREZA_OPERACAO"});
        ui::setValueKinds(Q_Item_Saida, {{"ALIQUOTA_REDUCAO", ui::ValueKind::UnitPrice},
                                         {"ALIQUOTA_ICMS_NFE", ui::ValueKind::UnitPrice},
                                         {"ALIQUOTA_PERCENTUAL_PIS", ui::ValueKind::UnitPrice},
                                         {"ALIQUOTA_PERCENTUAL_COFINS", ui::ValueKind::UnitPrice},
                                         {"ALIQUOTA_ICMS", ui::ValueKind::Percent},
                                         {"ALIQUOTA_IPI", ui::ValueKind::Percent},
                                         {"PESO", ui::ValueKind::Weight},
                                         {"VALOR_UNITARIO_PAUTA", ui::ValueKind::Money},
                                         {"DESCONTO", ui::ValueKind::Money},
                                         {"VALOR_TOTAL", ui::ValueKind::Money},
                                         {"BASE_CALCULO_ICMS", ui::ValueKind::Money},
                                         {"VALOR_ICMS_NFE", ui::ValueKind::Money},
                                         {"VALOR_ICMS_ST", ui::ValueKind::Money},
                                         {"PRECO_NOTA_FISCAL", ui::ValueKind::Money}});
    } else if (avulsa) {
        Q_Item_Servico.paramByName(QStringLiteral("sequencial_nota_saida")).setAsFloat(Sequencial());
        Q_Item_Servico.open();
        ui::setValueKinds(Q_Item_Servico, {{"QUANTIDADE", ui::ValueKind::Quantity}, {"VALOR_TOTAL", ui::ValueKind::Money}, {"PESO", ui::ValueKind::Weight}});
        formata(Q_Item_Servico, "##,###,##0.00000000", {"VALOR_UNITARIO"});
        ui::setValueKinds(Q_Item_Servico, {{"INSS", ui::ValueKind::Percent}, {"IRRF", ui::ValueKind::Percent}});
        formata(Q_Item_Servico, "0", {"CODIGO_NATUREZA_OPERACAO"});
    } else if (devolucao) {
        // The warning about left-out items comes before the list opens, so the user knows why it
        // may look short.
        validaUnidadeMedida();
        // Items of a return are found by ID_NOTA_DEVOLUCAO, not by the note's own sequential
        // number as in the two branches above. The cattle branch uses the same key.
        Q_Item_Devolucao.paramByName(QStringLiteral("ID_NOTA_DEVOLUCAO")).setValue(Campo("ID_NOTA_DEVOLUCAO").value());
        Q_Item_Devolucao.open();
        formata(Q_Item_Devolucao, ",0.0000", {"QUANTIDADE_DIGITADA", "QUANTIDADE"});
        formata(Q_Item_Devolucao, ",0.00000000", {"VALOR_UNITARIO"});
        ui::setValueKinds(Q_Item_Devolucao, {{"VALOR_TOTAL", ui::ValueKind::Money}});
    } else {
        Q_Item_Gado.paramByName(QStringLiteral("ID_NOTA_DEVOLUCAO")).setValue(Campo("ID_NOTA_DEVOLUCAO").value());
        Q_Item_Gado.open();
        formata(Q_Item_Gado, ",0.00000000", {"VALOR_UNITARIO"});
        ui::setValueKinds(Q_Item_Gado, {{"VALOR_TOTAL", ui::ValueKind::Money}});
    }
    // Each item list opens its form on a row.
    B_Modifica->setEnabled(Q_Item_Saida.active() && !Q_Item_Saida.isEmpty());
    b_modifica_item_gado->setEnabled(Q_Item_Gado.active() && !Q_Item_Gado.isEmpty());
    b_modifica_item_devolucao->setEnabled(Q_Item_Devolucao.active() && !Q_Item_Devolucao.isEmpty());
    b_modifica_item->setEnabled(Q_Item_Servico.active() && !Q_Item_Servico.isEmpty());
}

// Only informs the user: it returns nothing and does not stop the list from opening. The codes are
// joined with semicolons, so items 10 and 25 appear as "10;25", and without any there is no
// message.
void TF_NotasFiscaisDetalhe::validaUnidadeMedida() {
    db::Query q(DataBaseName(), QStringLiteral("QValidarUNMedida"));
    q.open(QString::fromUtf8(kSqlValidarUNMedida),
           {{QStringLiteral("ID_NOTA_DEVOLUCAO"), Campo("ID_NOTA_DEVOLUCAO").value()}});
    QStringList codigos;
    for (q.first(); !q.eof(); q.next()) codigos << q.field(0).asString();
    if (codigos.isEmpty()) return;
    ui::Dialogs::messageDlg(
        QStringLiteral("Os item(s) ") + codigos.join(u';') +
            QStringLiteral(" não serão listados, pois a unidade de medida no cadastro de material ") +
            QStringLiteral("diverge da unidade de medida no cadastro de produto!"),
        ui::mtError, ui::mbOK);
}

// Called when the form opens and again by GerarTributacao, whose procedure changes tax lines in
// the database behind the open list. The display formats are applied after each opening.
void TF_NotasFiscaisDetalhe::AbreTributacao() {
    Q_Tributacao_Saida.close();
    Q_Tributacao_Saida.paramByName(QStringLiteral("SEQUENCIAL_NOTA_SAIDA")).setAsFloat(Sequencial());
    Q_Tributacao_Saida.open();
    formata(Q_Tributacao_Saida, "0.00", {"BASE_CALCULO", "IMPOSTO_DEBITADO"});
    formata(Q_Tributacao_Saida, "0.0000", {"ALIQUOTA", "ALIQUOTA_ICMS_CORRESP"});
}

// --- Rights and shared operations ---------------------------------------------------

bool TF_NotasFiscaisDetalhe::Usuario_Autorizado_Alterar_Notas() {
    // The query gets no parameters, and only the value 1 grants the right. The fallback 0 refuses
    // it.
    return db::Query::scalar(QString::fromUtf8(kSqlAlteraValorNota), {}, 0).toInt() == 1;
}

core::Decimal TF_NotasFiscaisDetalhe::ArredondaValores(const core::Decimal& Vr, int Casas) const {
    return regras::ArredondaValores(Vr, Casas);
}

// The calculation is done by a database procedure; this method only carries values there and back.
// The six reference parameters are both input and result, and they are assigned only after execSql
// returns, so a failing call leaves the caller's numbers as they were.
void TF_NotasFiscaisDetalhe::CalculoIcms(
    const core::Decimal& p_descontos, const core::Decimal& p_valor_mercadoria, const core::Decimal& p_total_produtos,
    const core::Decimal& p_despesas_acessorias_nota, const core::Decimal& p_valor_frete,
    const core::Decimal& p_valor_ipi, int p_tipo_tributacao_icms, bool p_atualiza_base, bool p_atualiza_valor_imposto,
    core::Decimal& p_aliquota_icms, core::Decimal& p_reducao_icms, core::Decimal& p_base_calculo_icms,
    core::Decimal& p_valor_desconto, core::Decimal& p_despesas_acessorias_item, core::Decimal& p_valor_icms_nfe) {
    db::Query q(DataBaseName(), QStringLiteral("SP_CalculoIcms"));
    q.sql().setText(QString::fromUtf8(kSqlCalculoIcms));
    const auto entrada = [&q](const char* nome, const QVariant& v) {
        q.paramByName(QString::fromLatin1(nome)).setValue(v);
    };
    // The direction has to be InOut for these six, because their values are read back from the
    // same parameters after the call. The plain inputs above keep the default direction.
    const auto ida = [&q](const char* nome, const core::Decimal& v) {
        db::Parameter& p = q.paramByName(QString::fromLatin1(nome));
        p.setDirection(db::ParamDirection::InOut);
        p.setAsDecimal(v);
    };
    entrada("P_DESCONTOS", p_descontos.toVariant());
    entrada("P_VALOR_MERCADORIA", p_valor_mercadoria.toVariant());
    entrada("P_TOTAL_PRODUTOS", p_total_produtos.toVariant());
    entrada("P_DESPESAS_ACESSORIAS_NOTA", p_despesas_acessorias_nota.toVariant());
    entrada("P_VALOR_FRETE", p_valor_frete.toVariant());
    entrada("P_VALOR_IPI", p_valor_ipi.toVariant());
    entrada("P_TIPO_TRIBUTACAO_ICMS", p_tipo_tributacao_icms);
    entrada("P_ATUALIZA_BASE", p_atualiza_base ? 1 : 0);
    entrada("P_ATUALIZA_VALOR_IMPOSTO", p_atualiza_valor_imposto ? 1 : 0);
    // This flag is not an argument: it holds the state left by the last validaCategoria. The
    // category must therefore have been evaluated before an item is calculated.
    entrada("P_TRANSFERENCIA_ICMS", NFE_transferencia_icms);
    ida("P_ALIQUOTA_ICMS", p_aliquota_icms);
    ida("P_REDUCAO_ICMS", p_reducao_icms);
    ida("P_BASE_CALCULO_ICMS", p_base_calculo_icms);
    ida("P_VALOR_DESCONTO", p_valor_desconto);
    ida("P_DESPESAS_ACESSORIAS_ITEM", p_despesas_acessorias_item);
    ida("P_VALOR_ICMS_NFE", p_valor_icms_nfe);
    q.execSql();
    const auto volta = [&q](const char* nome) { return q.paramByName(QString::fromLatin1(nome)).asDecimal(); };
    p_aliquota_icms = volta("P_ALIQUOTA_ICMS");
    p_base_calculo_icms = volta("P_BASE_CALCULO_ICMS");
    p_valor_icms_nfe = volta("P_VALOR_ICMS_NFE");
    p_despesas_acessorias_item = volta("P_DESPESAS_ACESSORIAS_ITEM");
    p_reducao_icms = volta("P_REDUCAO_ICMS");
    p_valor_desconto = volta("P_VALOR_DESCONTO");
}

// Answers "O" when the PIS/COFINS situation calls for the revenue nature and "N" when it does not.
// Type 1 needs it only with the zero-rate flag set, and type 2 in any case: type 1 with flag 1
// gives "O", type 1 with flag 0 gives "N". A blank code gives "N" without a lookup.
QString TF_NotasFiscaisDetalhe::obrigaNaturezaReceitaNTributada(const QString& codigoSituacaoPisCofins) {
    if (codigoSituacaoPisCofins.trimmed().isEmpty()) return QStringLiteral("N");
    const QString tabela = QStringLiteral("ZELTA_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS");
    const QString chave = QStringLiteral("CODIGO_SITUACAO_PIS_COFINS");
    const QString condicao = QStringLiteral("OPERACAO = 'S'");
    // Both lookups are limited to rows with OPERACAO = 'S'. An empty result converts to 0, which
    // matches neither rule below and so ends as "N".
    const int tipo =
        BuscaValor(tabela, QStringLiteral("codigo_tipo_tributacao"), chave, condicao, codigoSituacaoPisCofins).toInt();
    const int zero =
        BuscaValor(tabela, QStringLiteral("tributado_aliquota_zero"), chave, condicao, codigoSituacaoPisCofins).toInt();
    return (tipo == 1 && zero == 1) || tipo == 2 ? QStringLiteral("O") : QStringLiteral("N");
}

// Only the note number is used; the other three arguments are accepted and ignored.
void TF_NotasFiscaisDetalhe::GerarTributacao(double sequencial_nota, const QString&, double, double) {
    // The guard reopens the tax list on the way out, after the procedure has run. The list shown
    // is the one of the form's current note, whatever number was passed in.
    const auto reabre = qScopeGuard([this] { AbreTributacao(); });
    db::Query q(DataBaseName(), QStringLiteral("SP_GeraTributacao"));
    q.sql().setText(QString::fromUtf8(kSqlGeraTributacao));
    q.paramByName(QStringLiteral("p_sequencial_nota_saida")).setAsFloat(sequencial_nota);
    q.execSql();
}

// The code must already be registered. The message is shown here, so a caller only has to stop
// when the result is false.
bool TF_NotasFiscaisDetalhe::validaNCM(const QString& ncm) {
    if (db::Query::scalar(QString::fromUtf8(kSqlNcm), {{QStringLiteral("CODIGO_NCM"), ncm}}, 0).toInt() > 0)
        return true;
    ui::Dialogs::messageDlg(
        QStringLiteral("NCM desconhecido! Favor informar um NCM que já esteja no cadastro de Classificação Fiscal!"),
        ui::mtError, ui::mbOK);
    return false;
}

// --- Saving and closing -------------------------------------------------------------

void TF_NotasFiscaisDetalhe::B_GravaClick(QObject* sender) {
    // The row is put into edit mode so that the base class save has something to post even when no
    // field of the note itself was touched.
    if (MainTable && !editando(*MainTable)) MainTable->edit();
    TF_DetailGrid5::B_GravaClick(sender);
}

// Writes pending note changes before discounts or tax lines are worked on, then returns the note
// to edit mode so the user can go on typing. When the note is not being edited it does nothing and
// does not start an edit.
void TF_NotasFiscaisDetalhe::GravaNotaAntes() {
    if (!MainTable || !editando(*MainTable)) return;
    Grava();
    MainTable->edit();
}

void TF_NotasFiscaisDetalhe::FormClose(QObject* sender, ui::CloseAction& action) {
    TF_DetailGrid5::FormClose(sender, action);
    // The base class may refuse to close, for example by setting the action to None. Nothing below
    // may run then, because the form stays open with its edits in progress.
    if (action == ui::CloseAction::None) return;
    if (editando(Q_Desconto_Nota)) {
        // A discount row left in edit is posted first. The note is then put into edit mode if
        // needed, so that Grava has a row to save.
        Q_Desconto_Nota.post();
        if (MainTable && !editando(*MainTable)) MainTable->edit();
        Grava();
    }
    if (alterou_tributacao) {
        // The flag is cleared before the procedure runs. If the procedure throws, a second close
        // does not call it again.
        alterou_tributacao = false;
        db::Query q(DataBaseName(), QStringLiteral("SP_ValidarNota"));
        q.sql().setText(QString::fromUtf8(kSqlValidarNota));
        q.paramByName(QStringLiteral("SEQUENCIAL_NOTA")).setAsFloat(Sequencial());
        q.execSql();
    }
}

// --- Header lookups, category and references ------------------------------------------

QVariant TF_NotasFiscaisDetalhe::Pesquisa(const char* sql, const QList<std::pair<QString, QVariant>>& binds,
                                          int resultado, int padrao, int operador) {
    // The button handlers treat a null or invalid result as "nothing chosen" and leave the note
    // unchanged.
    return F_PesquisaGlobal5->Open(QString::fromUtf8(sql), binds, resultado, padrao, operador, pgWordSearch, QString());
}

// Applies the order category to the form: which reference panels and tabs are visible, the window
// height, and the note fields that follow from it. It runs when the note is shown and again
// whenever the category field is left.
void TF_NotasFiscaisDetalhe::validaCategoria() {
    db::Query q(DataBaseName(), QStringLiteral("Q_Categoria"));
    q.open(QString::fromUtf8(kSqlCategoria),
           {{QStringLiteral("SEQUENCIAL_CATEGORIA_PEDIDO"), Campo("SEQUENCIAL_CATEGORIA_PEDIDO").value()}});
    // With an empty result every flag is false, so a missing or unknown category gets the panels
    // of a category without any option.
    const auto flag = [&q](const char* c) { return !q.isEmpty() && q.fieldByName(c).asInteger() == 1; };
    tbDocumentos->setTabVisible(false);
    // Kept in a member because CalculoIcms passes it to the database procedure later.
    NFE_transferencia_icms = flag("NOTA_TRANSFERENCIA_ICMS") ? 1 : 0;
    const regras::PaineisCategoria p = regras::PaineisPorCategoria(
        flag("NOTA_COMPLEMENTO"), flag("CUPOM_FISCAL_REFERENCIADO"), flag("INFORMAR_REF_NFE"));
    resize(width(), p.altura);
    pnlNotaReferencia->setVisible(p.notaReferencia);
    pnlCupomFiscal->setVisible(p.cupomFiscal);
    tbDocumentos->setTabVisible(p.documentosReferenciados);
    // Writes only when the value really changes, so just showing a note does not put it into edit
    // mode. Null is told apart from 0: a stored null with a new value of 0 is written, a stored 0
    // with a new 0 is not.
    const auto poe = [this](const char* campo, const QVariant& valor) {
        db::Field& f = Campo(campo);
        if (f.value() == valor && f.isNull() == valor.isNull()) return;
        if (!editando(*MainTable)) MainTable->edit();
        f.setValue(valor);
    };
    // When the rules ask for it, the fiscal coupon fields are emptied, both the stored columns and
    // the register's code and name shown beside them. Fields already null are passed over.
    if (p.limpaCupom)
        for (const char* c :
             {"SEQUENCIAL_PDV", "NUMERO_CUPOM_FISCAL", "DATA_EMISSAO_CUPOM_FISCAL", "CODIGO_PDV", "NOME_PDV"})
            if (!Campo(c).isNull()) poe(c, QVariant());
    // This flag is copied from the category to the note, with 0 when the category was not found.
    poe("GERA_ESTORNO_DEB_IND_DEVOLUCAO",
        q.isEmpty() ? 0 : q.fieldByName("GERA_ESTORNO_DEB_IND_DEVOLUCAO").asInteger());
}

// Refreshes the description shown next to the code, then lets the new category rearrange the
// panels.
void TF_NotasFiscaisDetalhe::edtCategoriaExit(QObject*) {
    Campo("DESCRICAO_CATEGORIA")
        .setValue(BuscaValor(QStringLiteral("ZELTA_VEN.Categoria_Pedido"), QStringLiteral("Descricao"),
                             QStringLiteral("SEQUENCIAL_CATEGORIA_PEDIDO"), QString(),
                             Campo("SEQUENCIAL_CATEGORIA_PEDIDO").value()));
    validaCategoria();
}

void TF_NotasFiscaisDetalhe::edtIndiceExit(QObject*) {
    Campo("DESCRICAO_INDICE")
        .setValue(BuscaValor(QStringLiteral("ZELTA_FIN.Indice"), QStringLiteral("Descricao"),
                             QStringLiteral("CODIGO_INDICE"), QString(), Campo("CODIGO_INDICE").value()));
}

// The note's column is SEQUENCIAL_TRANSPORTADORA, but its value is looked up in
// CODIGO_TRANSPORTADORA of the carrier table.
void TF_NotasFiscaisDetalhe::edtTransportadoraExit(QObject*) {
    Campo("RAZAO_SOCIAL_TRANSPORTADORA")
        .setValue(BuscaValor(QStringLiteral("ZELTA_VEN.Transportadora"), QStringLiteral("Nome"),
                             QStringLiteral("CODIGO_TRANSPORTADORA"), QString(),
                             Campo("SEQUENCIAL_TRANSPORTADORA").value()));
}

// Turns the register code typed by the user into SEQUENCIAL_PDV, the column that is saved. The
// search is limited to the note's company. A blank code simply removes the register from the note.
void TF_NotasFiscaisDetalhe::edtPdvExit(QObject*) {
    const QString codigo = edtPdv->text().trimmed();
    if (codigo.isEmpty()) {
        Campo("SEQUENCIAL_PDV").clear();
        Campo("NOME_PDV").clear();
        return;
    }
    db::Query q(DataBaseName(), QStringLiteral("Q_Pdv"));
    q.open(QString::fromUtf8(kSqlPdv),
           {{QStringLiteral("CODIGO_EMPRESA"), Empresa()}, {QStringLiteral("CODIGO_PDV"), codigo}});
    if (q.isEmpty()) {
        // The earlier register is removed before the warning, so the note does not keep an
        // identifier that no longer matches the code on screen.
        Campo("SEQUENCIAL_PDV").clear();
        Campo("NOME_PDV").clear();
        ui::Dialogs::messageDlg(QStringLiteral("ATENÇÃO: Equipamento ECF não cadastro. Por favor verifique!"),
                                ui::mtWarning, ui::mbOK);
        edtPdv->setFocus();
        // Abort ends the operation that led here, so the code that called this handler does not
        // continue with an unknown register.
        throw Abort();
    }
    if (!editando(*MainTable)) MainTable->edit();
    Campo("SEQUENCIAL_PDV").setValue(q.fieldByName("SEQUENCIAL_PDV").value());
    Campo("NOME_PDV").setValue(q.fieldByName("NOME_PDV").value());
}

void TF_NotasFiscaisDetalhe::btnCategoriaClick(QObject*) {
    const QVariant v = Pesquisa(kSqlPesquisaCategoria, {}, 2, 1);
    if (v.isNull() || !v.isValid()) return;
    Campo("SEQUENCIAL_CATEGORIA_PEDIDO").setValue(v);
    // Setting the field from code does not make the control lose focus, so the exit handler is
    // called directly to refresh the description and the panels. The other search buttons do the
    // same with theirs.
    edtCategoriaExit(edtCategoria);
}

void TF_NotasFiscaisDetalhe::btnIndiceClick(QObject*) {
    const QVariant v = Pesquisa(kSqlPesquisaIndice, {}, 2, 1);
    if (v.isNull() || !v.isValid()) return;
    Campo("CODIGO_INDICE").setValue(v);
    edtIndiceExit(edtIndice);
}

void TF_NotasFiscaisDetalhe::btnTransportadoraClick(QObject*) {
    const QVariant v = Pesquisa(kSqlPesquisaTransportadora, {}, 2, 1);
    if (v.isNull() || !v.isValid()) return;
    Campo("SEQUENCIAL_TRANSPORTADORA").setValue(v);
    edtTransportadoraExit(edtTransportadora);
}

void TF_NotasFiscaisDetalhe::btnPdvClick(QObject*) {
    const QVariant v = Pesquisa(kSqlPesquisaPdv, {{QStringLiteral("CODIGO_EMPRESA"), Empresa()}}, 1, 2);
    if (v.isNull() || !v.isValid()) return;
    Campo("CODIGO_PDV").setValue(v);
    // edtPdvExit reads the text of the control, not the field, so the chosen code is put there too
    // before the handler is called.
    edtPdv->setText(v.toString());
    edtPdvExit(edtPdv);
}

namespace {
// The five reference columns from a note row of ZELTA_MAT.NOTA_SAIDA.
void copiaReferencia(db::Query& nota, db::Query& alvo) {
    // NOTA_SAIDA becomes the reference's number and ID_NOTA_FISCAL the link to it. Of these five
    // columns only ID_NOTA_FISCAL_REFERENCIA is in kColunasGravadas; the others show the user
    // which note it is.
    alvo.fieldByName("ESPECIE_REFERENCIADA")
        .setValue(nota.fieldByName("ESPECIE").value());
    alvo.fieldByName("SERIE_REFERENCIADA").setValue(nota.fieldByName("SERIE").value());
    alvo.fieldByName("NUMERO_NOTA_REFERENCIADA")
        .setValue(nota.fieldByName("NOTA_SAIDA").value());
    alvo.fieldByName("ID_NOTA_FISCAL_REFERENCIA")
        .setValue(nota.fieldByName("ID_NOTA_FISCAL").value());
    alvo.fieldByName("DATA_EMISSAO_REFERENCIADA")
        .setValue(nota.fieldByName("DATA_EMISSAO").value());
}
} // namespace

// Lets the user pick the referenced note from a search narrowed by the customer's CGC. The dialog
// returns only an identifier, so the note is read again by it to get the columns that
// copiaReferencia needs.
void TF_NotasFiscaisDetalhe::btnNotaReferenciaClick(QObject*) {
    const QVariant cgc = BuscaValor(QStringLiteral("ZELTA_FIN.CLIENTE"), QStringLiteral("CGC"),
                                    QStringLiteral("CODIGO_CLIENTE"), QString(), Campo("CODIGO_CLIENTE").value());
    // The clause left by an earlier search is removed before the new one goes in. Both steps come
    // before Pesquisa, which runs the statement that uses it.
    LimpaClausulaIn(0);
    InsereClausulaIn(0, cgc.isNull() ? QVariant(QString()) : QVariant(cgc.toString()));
    TF_PesquisaGlobal5* dialogo = F_PesquisaGlobal5;
    const QSize tamanho = dialogo->size();
    // The dialog gets its size back whatever the search does.
    const auto restaura = qScopeGuard([dialogo, tamanho] {
        if (dialogo) dialogo->resize(tamanho);
    });
    dialogo->resize(693, 513);
    const QVariant id = Pesquisa(kSqlPesquisaReferencia, {}, 8, 3, 2);
    if (id.isNull() || !id.isValid()) return;
    db::Query q(DataBaseName(), QStringLiteral("Q_NotaReferencia"));
    q.open(QString::fromUtf8(kSqlNotaPorNfe), {{QStringLiteral("ID_NOTA_FISCAL"), id}});
    if (q.isEmpty()) {
        ui::Dialogs::messageDlg(QStringLiteral("Erro ao buscar dados da nota"), ui::mtError, ui::mbOK);
        edtNumeroReferenciada->setFocus();
        return;
    }
    if (!editando(*MainTable)) MainTable->edit();
    copiaReferencia(q, *MainTable);
}

// Finds the referenced note from species, series and number typed by hand. A blank number drops
// the link and its date. While species or series is still blank nothing happens, so the three
// fields can be filled in any order without messages.
void TF_NotasFiscaisDetalhe::edtNumeroReferenciadaExit(QObject*) {
    const QString numero = Campo("NUMERO_NOTA_REFERENCIADA").asString().trimmed();
    if (numero.isEmpty()) {
        Campo("ID_NOTA_FISCAL_REFERENCIA").clear();
        Campo("DATA_EMISSAO_REFERENCIADA").clear();
        return;
    }
    const QString especie = Campo("ESPECIE_REFERENCIADA").asString().trimmed();
    const QString serie = Campo("SERIE_REFERENCIADA").asString().trimmed();
    if (especie.isEmpty() || serie.isEmpty()) return;
    bool okNumero = false, okSerie = false;
    // Number and series must both be whole numbers. The series is converted and turned back into
    // text for the search, which drops leading zeros: "001" is searched as "1".
    const qlonglong n = numero.toLongLong(&okNumero);
    const qlonglong s = serie.toLongLong(&okSerie);
    // The message quotes the value that failed. If both are wrong, it quotes the number.
    if (!okNumero || !okSerie)
        throw Exception(QStringLiteral("'%1' não é um valor inteiro válido").arg(okNumero ? serie : numero));
    db::Query q(DataBaseName(), QStringLiteral("Q_NotaReferencia"));
    q.open(QString::fromUtf8(kSqlNotaReferencia), {{QStringLiteral("NOTA_SAIDA"), n},
                                                   {QStringLiteral("ESPECIE"), especie},
                                                   {QStringLiteral("SERIE"), QString::number(s)},
                                                   {QStringLiteral("CODIGO_EMPRESA"), Empresa()}});
    if (q.isEmpty()) {
        ui::Dialogs::messageDlg(QStringLiteral("Nota de Referência não encontrada!"), ui::mtInformation, ui::mbOK);
        edtNumeroReferenciada->setFocus();
        return;
    }
    copiaReferencia(q, *MainTable);
}

// --- Discounts and tax lines --------------------------------------------------------

void TF_NotasFiscaisDetalhe::B_Modifica_DescontoClick(QObject*) {
    // The pending note is saved before the discount row enters edit mode. The grid gets the focus
    // because the type is chosen there with a key.
    GravaNotaAntes();
    DBGrid_Desconto->setFocus();
    Q_Desconto_Nota.edit();
}

// One key chooses the whole discount type, which is written as its description. A key that stands
// for no type changes nothing, and an empty list returns before the key is touched.
void TF_NotasFiscaisDetalhe::DBGrid_DescontoKeyPress(QChar& key) {
    if (Q_Desconto_Nota.isEmpty()) return;
    const QString descricao = regras::DescricaoDescontoPorTecla(key);
    // The key is read first and then cleared, so the grid never inserts the character into the
    // cell, whether or not it matched a type.
    key = QChar();
    if (descricao.isEmpty()) return;
    if (!editando(Q_Desconto_Nota)) Q_Desconto_Nota.edit();
    Q_Desconto_Nota.fieldByName("DESCRICAO_TIPO").setAsString(descricao);
}

// The grid edits the description, while the row also carries the code in TIPO. The code is derived
// from the description just before the post; the present code is passed along as the second
// argument.
void TF_NotasFiscaisDetalhe::Q_Desconto_NotaBeforePost(db::DataSet& ds) {
    db::Field& tipo = ds.fieldByName("TIPO");
    tipo.setAsString(
        regras::TipoDesconto(ds.fieldByName("DESCRICAO_TIPO").asString(), tipo.asString()));
}

// A posted discount goes to the database at once, inside a transaction, instead of waiting in the
// cache. commitUpdates then clears the cached changes; it is reached only if applyUpdates did not
// throw, so after a failure the change is still pending.
void TF_NotasFiscaisDetalhe::Q_Desconto_NotaAfterPost(db::DataSet&) {
    ExecutaNaTransacao(Q_Desconto_Nota.database(), [this] { Q_Desconto_Nota.applyUpdates(); });
    Q_Desconto_Nota.commitUpdates();
}

void TF_NotasFiscaisDetalhe::B_Adiciona_TributacaoClick(QObject*) {
    // The three tax line buttons save the note first and then pass Q_Tributacao_Saida to the tax
    // window. Changing and deleting also need a row, so they stop when the list is empty.
    GravaNotaAntes();
    F_NotasFiscaisTributacaoDetalhe->NovoRegistro(Q_Tributacao_Saida);
}

void TF_NotasFiscaisDetalhe::B_Modifica_TributacaoClick(QObject*) {
    GravaNotaAntes();
    if (Q_Tributacao_Saida.isEmpty()) return;
    F_NotasFiscaisTributacaoDetalhe->AlteraRegistro(Q_Tributacao_Saida);
}

void TF_NotasFiscaisDetalhe::B_Exclui_TributacaoClick(QObject*) {
    GravaNotaAntes();
    if (Q_Tributacao_Saida.isEmpty()) return;
    F_NotasFiscaisTributacaoDetalhe->ExcluiRegistro(Q_Tributacao_Saida, true, 0);
}

// Prepares a new tax line: its own key from the sequence, the link to the current note, type 1 and
// zero amounts. The sequence number is taken as soon as the line is started, so a line that is
// given up leaves a gap in the numbering.
void TF_NotasFiscaisDetalhe::Q_Tributacao_SaidaNewRecord(db::DataSet& ds) {
    ds.fieldByName("SEQUENCIAL_TRIBUTACAO_SAIDA")
        .setAsFloat(ProximoValorSequence(QStringLiteral("ZELTA_FIS.sq_tributacao_saida")));
    ds.fieldByName("SEQUENCIAL_NOTA_SAIDA").setAsFloat(Sequencial());
    ds.fieldByName("CODIGO_TIPO_TRIBUTACAO").setAsInteger(1);
    for (const char* c : {"BASE_CALCULO", "ALIQUOTA", "IMPOSTO_DEBITADO"}) ds.fieldByName(c).setAsInteger(0);
}

// Fills in the type's name and checks the tax before a line is accepted.
void TF_NotasFiscaisDetalhe::Q_Tributacao_SaidaBeforePost(db::DataSet& ds) {
    static const char* const kTipos[] = {"Tributado", "Isentas", "Outras", "Diferença"};
    const int tipo = ds.fieldByName("CODIGO_TIPO_TRIBUTACAO").asInteger();
    // Types are numbered from 1 and the table from 0, so type 3 reads entry 2, "Outras". The range
    // test keeps the index inside the table; for any other number the existing text stays as it
    // is. The names are read as UTF-8 because of the accent in "Diferença".
    if (tipo >= 1 && tipo <= 4)
        ds.fieldByName("TIPO_TRIBUTACAO").setAsString(QString::fromUtf8(kTipos[tipo - 1]));
    const int validos =
        db::Query::scalar(
            QString::fromUtf8(kSqlImpostoSaida),
            {{QStringLiteral("CODIGO_EMPRESA"), Empresa()},
             {QStringLiteral("CODIGO_TIPO_IMPOSTO"), ds.fieldByName("CODIGO_TIPO_IMPOSTO").value()}},
            0)
            .toInt();
    // The tax type has to be registered for the note's company. A count of 0, which is also the
    // fallback, refuses the line.
    if (validos == 0) Recusa(QStringLiteral("Tipo imposto inválido !"));
}

// --- Registration -------------------------------------------------------------------

void RegistraDetalheNotaFiscalNotex() {
    // Registers a function rather than a window: the form is created each time the function is
    // called. The same object is returned twice, once as the window and once as the
    // IDetalheNotaFiscal interface, so callers need not know the concrete class.
    RegistraDetalheNotaFiscal([]() {
        auto* janela = zelta::Application->createForm<TF_NotasFiscaisDetalhe>();
        return JanelaCriada<IDetalheNotaFiscal>{janela, janela};
    });
}

} // namespace zelta
