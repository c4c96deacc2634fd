// The order's delivery and reference fields: the delivery-place search, the
// commercial section (which dictates the price table), the port of origin,
// the remittance customer and the return note. Every search and lookup binds
// the order's codes as parameters.
#include "orders/U_DigitacaoPedidoDetalhe.h"

#include "frame/C_PesquisaGlobal5.h"
#include "frame/U_ZELTA.h"
#include "orders/U_DigitacaoPedido.h"
#include "platform/core/Exception.h"
#include "platform/ui/ControlEvents.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ToolBar.h"

#include <QBoxLayout>
#include <QGridLayout>

namespace zelta {

namespace {

// Column order matters: B_Local_EntregaClick passes 1 as the result position and stores what comes
// back in SEQUENCIAL_LOCAL_ENTREGA, so the key must stay first.
const char* const kSqlPesquisaLocal =
    R"(SELECT L.SEQUENCIAL_LOCAL_ENTREGA "Código", L.NOME "Local", L.ENDERECO "Endereço",
       L.NUMERO "Número", L.BAIRRO "Bairro", L.CIDADE "Cidade"
  FROM ZELTA_FIN.LOCAL_ENTREGA L
 WHERE L.CODIGO_CLIENTE = :CLIENTE)";

// The section's description and the table the customer buys by in it.
const char* const kSqlSecaoTabela = R"(SELECT /*PRG#270*/ S.DESCRICAO, T.NUMERO_TABELA, T.DESCRICAO DESCRICAO_TABELA
  FROM ZELTA_VEN.SECAO_COMERCIAL S, ZELTA_VEN.SECAO_COMERCIAL_CLIENTE SC, ZELTA_VEN.TABELA_PRECO T
 WHERE SC.ID_SECAO_COMERCIAL = S.ID_SECAO_COMERCIAL
   AND SC.CODIGO_CLIENTE = :CLIENTE
   AND S.ID_SECAO_COMERCIAL = :SECAO
   AND T.SEQUENCIAL_TABELA_PRECO = SC.SEQUENCIAL_TABELA_PRECO)";

// A live customer of the order's agent, by its code.
const char* const kSqlClienteRemessa = R"(SELECT /*PRG#270*/ E.NOME
  FROM ZELTA_FIN.CLIENTE C, ZELTA_FIN.CLIENTE_REPRESENTANTE CR, ZELTA_VEN.ENTIDADE E
 WHERE CR.CODIGO_CLIENTE = C.CODIGO_CLIENTE
   AND E.ID_ENTIDADE = C.ID_ENTIDADE
   AND CR.CODIGO_REPRESENTANTE = :REPRESENTANTE
   AND CR.DATA_EXCLUSAO IS NULL
   AND CR.USUARIO_EXCLUSAO IS NULL
   AND C.CODIGO_CLIENTE = :CLIENTE)";

// An open incoming note of the company whose category asks for an occurrence bulletin.
const char* const kSqlNotaDevolucao = R"(SELECT /*PRG#270*/ N.NUMERO_NOTA, N.SERIE
  FROM ZELTA_MAT.NOTA_ENTRADA N, ZELTA_MAT.CATEGORIA_NOTA_ENTRADA CN
 WHERE CN.CODIGO_CATEGORIA = N.SEQUENCIAL_CATEGORIA_ENTRADA
   AND NVL(CN.SOLICITAR_BOLETIM_OCORRENCIA, 0) = 1
   AND NVL(N.SITUACAO, ' ') NOT IN ('F', 'C')
   AND N.CODIGO_EMPRESA = :EMPRESA
   AND N.SEQUENCIAL_NOTA_ENTRADA = :NOTA)";

// The code is the second column here, so the click on b_secao asks for result column 2. EXISTS
// keeps one row per section even if the customer is linked to it more than once, where a plain
// join would repeat it.
const char* const kSqlPesquisaSecao = R"(SELECT S.DESCRICAO "Descrição", S.ID_SECAO_COMERCIAL "Código"
  FROM ZELTA_VEN.SECAO_COMERCIAL S
 WHERE EXISTS (SELECT 1 FROM ZELTA_VEN.SECAO_COMERCIAL_CLIENTE SC
                WHERE SC.ID_SECAO_COMERCIAL = S.ID_SECAO_COMERCIAL AND SC.CODIGO_CLIENTE = :CLIENTE))";

const char* const kSqlPesquisaPorto = R"(SELECT P.SEQUENCIAL_PORTO "Código", P.DESCRICAO "Descrição", P.UF "UF"
  FROM ZELTA_VEN.PORTO P
 ORDER BY P.DESCRICAO)";

// Customers linked to agents; with an agent on the order, its live links only.
const char* const kSqlPesquisaClienteRemessa = R"(SELECT DISTINCT NVL(E.CODIGO_ENTIDADE, E.ID_ENTIDADE) "Código",
       C.NOME_FANTAZIA "Fantasia", E.NOME "Razão Social", E.CPF_CNPJ "CNPJ"
  FROM ZELTA_FIN.CLIENTE C, ZELTA_FIN.CLIENTE_REPRESENTANTE CR, ZELTA_VEN.ENTIDADE E
 WHERE CR.CODIGO_CLIENTE = C.CODIGO_CLIENTE
   AND E.ID_ENTIDADE = C.ID_ENTIDADE
   %1
 ORDER BY 2)";

// The category, situation and company conditions repeat those of kSqlNotaDevolucao and must change
// with them: a note listed here but refused there could be picked and then rejected by
// DBNotaDevolucaoExit. The outer join keeps notes whose customer has no row in CLIENTE; their name
// and CNPJ come out null.
const char* const kSqlPesquisaNotaDevolucao = R"(SELECT N.SEQUENCIAL_NOTA_ENTRADA "Chave", N.ESPECIE "Espécie",
       N.SERIE "Série", N.NUMERO_NOTA "Documento", N.DATA_EMISSAO "Data Emissão", N.DATA_ENTRADA "Data Entrada",
       N.CODIGO_CLIENTE "Código Cliente", C.RAZAO_SOCIAL "Razão Social", C.CNPJ "CNPJ"
  FROM ZELTA_MAT.NOTA_ENTRADA N, ZELTA_MAT.CATEGORIA_NOTA_ENTRADA CN, ZELTA_FIN.CLIENTE C
 WHERE CN.CODIGO_CATEGORIA = N.SEQUENCIAL_CATEGORIA_ENTRADA
   AND NVL(CN.SOLICITAR_BOLETIM_OCORRENCIA, 0) = 1
   AND NVL(N.SITUACAO, ' ') NOT IN ('F', 'C')
   AND N.CODIGO_EMPRESA = :EMPRESA
   AND C.CODIGO_CLIENTE (+) = N.CODIGO_CLIENTE
 ORDER BY N.DATA_ENTRADA DESC)";

bool editando(const db::Query& q) { return q.state() == db::State::Edit || q.state() == db::State::Insert; }

// Zero is not empty here, since a field holding 0 gives the text "0". Where 0 also means no value
// the caller tests it apart, as DBNotaDevolucaoExit does.
bool vazio(const QVariant& v) { return !v.isValid() || v.isNull() || v.toString().trimmed().isEmpty(); }

} // namespace

// Creates the search buttons, then ties each to its query and to the exit handler that completes
// the chosen code. The buttons must exist before the F3 table is built, because that table copies
// their pointers. The panels must already have been created, since their layouts are read without
// a null test.
void TF_DigitacaoPedidoDetalhe::montaCamposEntrega() {
    auto botao = [](const char* nome, QWidget* pai) {
        return new ui::SpeedButton(QString::fromLatin1(nome), QStringLiteral("..."), pai);
    };
    b_secao = botao("b_secao", Panel_Secao);
    // Index 2 puts the button after the first two items of the row. If the panel's layout is of
    // another kind the cast gives null, and the button stays a child of the panel outside the
    // layout.
    if (auto* l = qobject_cast<QBoxLayout*>(Panel_Secao->layout())) l->insertWidget(2, b_secao);
    b_porto = botao("b_porto", Tab_Exp);
    if (auto* l = qobject_cast<QBoxLayout*>(Tab_Exp->layout())) l->insertWidget(2, b_porto);
    SpeedButton4 = botao("SpeedButton4", tabRemessaContaOrdem);
    if (auto* g = qobject_cast<QGridLayout*>(tabRemessaContaOrdem->layout())) g->addWidget(SpeedButton4, 0, 3);
    b_nota_dev = botao("b_nota_dev", pnlNotaDevolucao);
    if (auto* l = qobject_cast<QBoxLayout*>(pnlNotaDevolucao->layout())) l->insertWidget(2, b_nota_dev);
    ui::bindClick(b_secao, this, [this](QObject*) {
        if (DBEditSecao->isEnabled()) DBEditSecao->setFocus();
        if (escolhe(QString::fromUtf8(kSqlPesquisaSecao), {{QStringLiteral("CLIENTE"), Campo("CODIGO_CLIENTE")}}, 2, 1,
                    "ID_SECAO_COMERCIAL"))
            DBEdit9Exit();
    });
    ui::bindClick(b_porto, this, [this](QObject*) {
        if (DBEdit14->isEnabled()) DBEdit14->setFocus();
        if (escolhe(QString::fromUtf8(kSqlPesquisaPorto), {}, 1, 2, "SEQUENCIAL_PORTO")) DBEdit14Exit();
    });
    ui::bindClick(SpeedButton4, this, [this](QObject*) {
        if (DBEdit15 && DBEdit15->isEnabled()) DBEdit15->setFocus();
        const bool comAgente = !vazio(Campo("CODIGO_REPRESENTANTE"));
        bool ok = false;
        // A code that is not a whole number is bound as 0: " 42 " gives 42, "12A" gives 0.
        // comAgente looks only at the text, so "12A" still counts as an agent and the search is
        // narrowed to agent 0 instead of being opened to all.
        const qint64 agente = Campo("CODIGO_REPRESENTANTE").toString().trimmed().toLongLong(&ok);
        const QString sql =
            QString::fromUtf8(kSqlPesquisaClienteRemessa)
                .arg(comAgente ? QStringLiteral("AND CR.CODIGO_REPRESENTANTE = :REPRESENTANTE "
                                                "AND CR.DATA_EXCLUSAO IS NULL AND CR.USUARIO_EXCLUSAO IS NULL")
                               : QString());
        // The bind list and the text put in place of %1 both depend on comAgente and must stay
        // paired, since :REPRESENTANTE is in the SQL only when the order has an agent.
        const Parametros binds =
            comAgente ? Parametros{{QStringLiteral("REPRESENTANTE"), ok ? agente : 0}} : Parametros{};
        if (escolhe(sql, binds, 1, 2, "CODIGO_CLIENTE_REMESSA")) DBEdit15Exit();
    });
    ui::bindClick(b_nota_dev, this, [this](QObject*) {
        if (DBNotaDevolucao->isEnabled()) DBNotaDevolucao->setFocus();
        if (escolhe(QString::fromUtf8(kSqlPesquisaNotaDevolucao),
                    {{QStringLiteral("EMPRESA"), Campo("CODIGO_EMPRESA")}}, 1, 4, "NOTA_DEVOLUCAO"))
            DBNotaDevolucaoExit();
    });
    ui::bindClick(B_Local_Entrega, this, [this](QObject*) { B_Local_EntregaClick(); });
    ui::bindExit(DBEditSecao, this, [this](QObject*) { DBEdit9Exit(); });
    ui::bindExit(DBEdit14, this, [this](QObject*) { DBEdit14Exit(); });
    // Looked up by object name, so it may be null; the exit binding, the F3 loop and the click of
    // SpeedButton4 each test it.
    DBEdit15 = findChild<ui::DBEdit*>(QStringLiteral("DBEditClienteRemessa"));
    if (DBEdit15) ui::bindExit(DBEdit15, this, [this](QObject*) { DBEdit15Exit(); });
    ui::bindExit(DBNotaDevolucao, this, [this](QObject*) { DBNotaDevolucaoExit(); });
    ui::bindEnter(ZozazoDBDateTimeEdit1, this, [this](QObject*) { ZozazoDBDateTimeEdit1Enter(); });
    // F3 opens the field's search: while the button is usable, and always for the remittance customer.
    const std::pair<QWidget*, QAbstractButton*> pesquisas[] = {
        {DBEditSecao, b_secao}, {DBEdit14, b_porto}, {DBNotaDevolucao, b_nota_dev}, {DBEdit15, SpeedButton4}};
    for (const auto& [campo, botao] : pesquisas) {
        if (!campo) continue;
        // The copy is needed because C++17 does not let a lambda capture a structured binding.
        QAbstractButton* b = botao;
        const bool sempre = b == SpeedButton4;
        ui::bindKeyDown(campo, this, [b, sempre](QObject*, int& tecla, Qt::KeyboardModifiers) {
            if (tecla == Qt::Key_F3 && (sempre || b->isEnabled())) ui::performClick(b);
        });
    }
    ui::bindExit(ZozazoDBDateTimeEdit1, this, [this](QObject*) { ZozazoDBDateTimeEdit1Exit(); });
}

// Runs a search and writes the picked value into the given column of the order. resultado is the
// position, counted from 1, of the column whose value is returned. False means that nothing was
// written, either because there is no search window or because nothing was picked; the callers
// then skip the field's exit handler. The order goes into edit only once there is a value to
// write, so a cancelled search does not alter its state.
bool TF_DigitacaoPedidoDetalhe::escolhe(const QString& sql, const Parametros& binds, int resultado, int padrao,
                                        const char* coluna) {
    if (!F_PesquisaGlobal5) return false;
    const QVariant valor = F_PesquisaGlobal5->Open(sql, binds, resultado, padrao, 3, pgWordSearch, QString());
    if (!valor.isValid() || valor.isNull()) return false;
    db::Query& p = Pedido();
    if (!editando(p)) p.edit();
    p.fieldByName(coluna).setValue(valor);
    return true;
}

void TF_DigitacaoPedidoDetalhe::ZozazoDBDateTimeEdit1Enter() {
    if (CheckBox1->isChecked()) return;
    // Without the box there is no delivery date.
    ZozazoDBDateTimeEdit1->setEnabled(false);
    db::Query& p = Pedido();
    if (editando(p) && !Campo("DATA_ENTREGA").isNull()) p.fieldByName("DATA_ENTREGA").clear();
}

void TF_DigitacaoPedidoDetalhe::ZozazoDBDateTimeEdit1Exit() {
    // The due dates of the credit panel follow the delivery date.
    AtualizaSituacaoCliente();
    // The flag follows the field as it stands now, so emptying the date withdraws it. It is set
    // before CabecalhoCompleto, as in DBNotaDevolucaoExit, and aplicaPadroesCliente reads it
    // before opening item entry.
    DataEntrega_OK = !Campo("DATA_ENTREGA").isNull();
    CabecalhoCompleto();
}

void TF_DigitacaoPedidoDetalhe::B_Local_EntregaClick() {
    if (vazio(Campo("CODIGO_CLIENTE"))) {
        ui::Dialogs::messageDlg(QStringLiteral("É necessário informar o Cliente!"), ui::mtWarning, ui::mbOK);
        // Focus moves before the throw, since nothing after Abort runs. The panel takes it when
        // the customer field is hidden or disabled.
        if (DBEdit4->isEnabled() && DBEdit4->isVisible())
            DBEdit4->setFocus();
        else
            Panel_AgenteCliente->setFocus();
        throw Abort();
    }
    if (DBLookupComboBox2->isEnabled() && DBLookupComboBox2->isVisible()) DBLookupComboBox2->setFocus();
    if (!F_PesquisaGlobal5) return;
    const QVariant local = F_PesquisaGlobal5->Open(QString::fromUtf8(kSqlPesquisaLocal),
                                                   {{QStringLiteral("CLIENTE"), Campo("CODIGO_CLIENTE")}}, 1, 2, 3,
                                                   pgWordSearch, QString());
    if (!local.isValid() || local.isNull()) return;
    db::Query& p = Pedido();
    if (!editando(p)) p.edit();
    p.fieldByName("SEQUENCIAL_LOCAL_ENTREGA").setValue(local);
    // The key is already on the order when AbreLocalEntrega gets the same place. The combo
    // receives it afterwards, and its close-up handler is called by hand because the choice was
    // made in the search window, not in the combo's own list.
    AbreLocalEntrega(1, local);
    DBLookupComboBox2->setKeyValue(local);
    DBLookupComboBox2CloseUp();
}

// Completes a section typed or picked on the order. The lookup needs customer and section together
// because the price table belongs to that pair: one section can lead two customers to different
// tables. An unaltered order is left alone, so merely passing through the field does not overwrite
// its table.
void TF_DigitacaoPedidoDetalhe::DBEdit9Exit() {
    db::Query& p = Pedido();
    if (vazio(Campo("ID_SECAO_COMERCIAL")) || !RegistroAlterado(&p)) return;
    db::Query q(DataBaseName());
    abreCom(
        q, QString::fromUtf8(kSqlSecaoTabela),
        {{QStringLiteral("CLIENTE"), Campo("CODIGO_CLIENTE")}, {QStringLiteral("SECAO"), Campo("ID_SECAO_COMERCIAL")}});
    // A section without a table of the customer changes nothing.
    if (q.isEmpty()) return;
    escreve("DESCRICAO_SECAO_COMERCIAL", q.fieldByName("DESCRICAO").value());
    escreve("NUMERO_TABELA", q.fieldByName("NUMERO_TABELA").value());
    escreve("DESCRICAO_TABELA_PRECO", q.fieldByName("DESCRICAO_TABELA").value());
    // One lookup settles both flags, since the section dictates the table. The early returns leave
    // them as they were.
    Secao_OK = true;
    TabelaPreco_OK = true;
}

// The key comes from the text in the control, not from the dataset field. A null result of the
// lookup is written as empty text, because toString() converts it.
void TF_DigitacaoPedidoDetalhe::DBEdit14Exit() {
    if (DBEdit14->text().trimmed().isEmpty() || !editando(Pedido())) return;
    escreve("DESCRICAO_PORTO", BuscaValor(QStringLiteral("ZELTA_VEN.PORTO"), QStringLiteral("DESCRICAO"),
                                          QStringLiteral("SEQUENCIAL_PORTO"), QString(), DBEdit14->text().trimmed())
                                   .toString());
}

void TF_DigitacaoPedidoDetalhe::DBEdit15Exit() {
    db::Query& p = Pedido();
    if (vazio(Campo("CODIGO_CLIENTE_REMESSA"))) {
        tabRemessaContaOrdemPanelSituacaoSEFAZ->hide();
        return;
    }
    db::Query q(DataBaseName());
    abreCom(q, QString::fromUtf8(kSqlClienteRemessa),
            {{QStringLiteral("REPRESENTANTE"), Campo("CODIGO_REPRESENTANTE")},
             {QStringLiteral("CLIENTE"), Campo("CODIGO_CLIENTE_REMESSA")}});
    if (q.isEmpty()) {
        ui::Dialogs::messageDlg(QStringLiteral("Cliente não Encontrado"), ui::mtError, ui::mbOK);
        // Code and name are cleared as a pair, so no name is left beside a missing code. With the
        // order not in edit, the message and the hidden panel are the only effects.
        if (editando(p)) {
            escreve("RAZAO_CLIENTE_REMESSA", QVariant());
            escreve("CODIGO_CLIENTE_REMESSA", QVariant());
        }
        tabRemessaContaOrdemPanelSituacaoSEFAZ->hide();
        return;
    }
    escreve("RAZAO_CLIENTE_REMESSA", q.fieldByName("NOME").value());
    // The browser asks the registry about the remittance customer, records the
    // answer on the order and shows this window's panel; without a browser
    // only the panel follows the customer's block history.
    if (Navegador)
        Navegador->ConsultaClienteNotaRemessaSituacaoSEFAZ(this);
    else
        MostraSituacaoSefazRemessa();
}

void TF_DigitacaoPedidoDetalhe::DBNotaDevolucaoExit() {
    db::Query& p = Pedido();
    const QVariant nota = Campo("NOTA_DEVOLUCAO");
    // A null, blank or zero note means that the order has none; it is neither checked nor flagged.
    if (vazio(nota) || nota.toDouble() == 0 || !editando(p)) return;
    db::Query q(DataBaseName());
    abreCom(q, QString::fromUtf8(kSqlNotaDevolucao),
            {{QStringLiteral("EMPRESA"), Campo("CODIGO_EMPRESA")}, {QStringLiteral("NOTA"), nota}});
    if (q.isEmpty()) {
        // Set before the dialog and the throw, so that a true from an earlier note does not
        // survive the refusal.
        NotaDevolucao_Ok = false;
        ui::Dialogs::messageDlg(QStringLiteral("Atenção! Nota de Devolução não está aberta ou não pertence ao cliente "
                                               "informado neste pedido! Por favor Verifique!"),
                                ui::mtError, ui::mbOK);
        throw Abort();
    }
    // Note 1234 of series 1 gives "Nota: 1234 Série: 1".
    escreve("DESC_ENTRADA_DEV", QStringLiteral("Nota: ") + q.fieldByName("NUMERO_NOTA").asString() +
                                    QStringLiteral(" Série: ") + q.fieldByName("SERIE").asString());
    escreve("nro_nota_Dev", q.fieldByName("NUMERO_NOTA").value());
    NotaDevolucao_Ok = true;
    CabecalhoCompleto();
}

} // namespace zelta
