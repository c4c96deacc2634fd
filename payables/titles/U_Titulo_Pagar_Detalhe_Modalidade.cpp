// "Modalidade Pagamento" page of the payable-title detail: the title's payment
// modes with their registry fallbacks and totals, the amount still to be
// covered, and the checks a mode passes before it is stored.
#include "frame/U_DataModule_Library.h"
#include "frame/U_ZELTA.h"
#include "payables/paymentmode/U_Titulo_Pagar_Detalhe_Modalidade.h"
#include "payables/titles/U_Titulo_Pagar.h"
#include "payables/titles/U_Titulo_Pagar_Detalhe.h"
#include "payables/titles/U_Titulo_Pagar_Modalidade_Regras.h"
#include "platform/core/Exception.h"
#include "platform/db/Values.h"
#include "platform/ui/NumberText.h"
#include "platform/ui/ControlEvents.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Menus.h"
#include "platform/ui/PageControl.h"
#include "platform/ui/ToolBar.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace zelta {

namespace {

// Shared money mask, applied to the amount columns each time the mode list opens.
const QString kFormato = ui::valueMask(ui::ValueKind::Money);

// The mode's own columns as the list reads them; the bank data and the payee's
// person type and PIX key come with their registry fallbacks below.
const char* const kColunasProprias[] = {"ID_TITULO_PAGAR_MODALIDADE",
                                        "SEQUENCIAL_TITULO_PAGAR",
                                        "VALOR",
                                        "MODALIDADE_PAGAMENTO",
                                        "RAZAO_SOCIAL_FAVORECIDO",
                                        "CNPJ_CPF_FAVORECIDO",
                                        "TIPO_DOCUMENTO",
                                        "CAMPO_LIVRE",
                                        "FINALIDADE_DOC",
                                        "TIPO_CONTA",
                                        "INSTRUCAO",
                                        "CARTEIRA",
                                        "VALOR_DOCUMENTO",
                                        "FATOR_VENCIMENTO",
                                        "CODIGO_BANCO",
                                        "CODIGO_EMPRESA_LOCAL",
                                        "DIGITO_CODIGO_BARRA",
                                        "NOSSO_NUMERO",
                                        "HORA_CONSULTA_SALDO",
                                        "CODIGO_BANCO_MODALIDADE",
                                        "CODIGO_COMPENSACAO",
                                        "ID_PARAMETRO_PAGAMENTO_INSS",
                                        "DESCRICAO_MODALIDADE",
                                        "TIPO_CONTRIBUINTE",
                                        "ID_CONTRIBUINTE",
                                        "NOME_CONTRIBUINTE",
                                        "CODIGO_RECEITA_TRIBUTO",
                                        "NUMERO_REFERENCIA_TRIBUTO",
                                        "CODIGO_DIVIDA_ATIVA",
                                        "INSCRICAO_ESTADUAL",
                                        "NUMERO_PARCELA_NOTIFICACAO",
                                        "EXERCICIO",
                                        "RENAVAM",
                                        "UNIDADE_FEDERATIVA",
                                        "CODIGO_MUNICIPIO",
                                        "PLACA",
                                        "VALOR_RECEITA_BRUTA_ACUMULADA",
                                        "PAGAMENTO_FGTS",
                                        "ID_FGTS",
                                        "NUMERO_LACRE_CONECT_SOCIAL",
                                        "DIGITO_LACRE_CONECT_SOCIAL",
                                        "CODIGO_FILIAL",
                                        "LINHA_DIGITAVEL_BOLETO",
                                        "VALOR_HONORARIO",
                                        "CODIGO_INDICE",
                                        "CODIGO_BARRA_BOLETO",
                                        "VALOR_OUTRAS_ENTIDADES",
                                        "ID_TIPO_CODBAR",
                                        "NOVO_RENAVAM",
                                        "CODIGO_RASTREAMENTO",
                                        "RECONHECIMENTO_DIVIDA",
                                        "CODIGO_MOTIVO_ALEGACAO",
                                        "MOEDA",
                                        "DATA_VENCIMENTO_BOLETO",
                                        "DATA_PAGAMENTO_BOLETO",
                                        "RAZAO_SOCIAL_PAGADOR",
                                        "TIPO_PESSOA_PAGADOR",
                                        "CNPJ_CPF_PAGADOR",
                                        "RAZAO_SOCIAL_SACADOR",
                                        "TIPO_PESSOA_SACADOR",
                                        "CNPJ_CPF_SACADOR",
                                        "PIX_QRCODE",
                                        "INDICATIVO_FORMA_PAGAMENTO",
                                        "COMP_TIPO_SERVICO",
                                        "FINALIDADE_TED"};

// Every column of the record, in the order the insert writes them.
QStringList ColunasRegistro() {
    // The names here feed three statements: the list's SELECT, the INSERT and the UPDATE.
    // SqlModalidade puts the M. prefix on each entry of kColunasProprias, so an entry there must
    // be a real column of TITULO_PAGAR_MODALIDADE. The names added below are selected through NVL
    // instead, and each must equal its alias in that SELECT, because the INSERT and UPDATE
    // parameters carry the same names as the fields.
    QStringList c;
    for (const char* n : kColunasProprias) c << QString::fromLatin1(n);
    for (const char* n :
         {"CODIGO_BANCO_FORNECEDOR", "CODIGO_AGENCIA_FORNECEDOR", "DIGITO_AGENCIA_FORNECEDOR",
          "CONTA_CORRENTE_FORNECEDOR", "DIGITO_CONTA_FORNECEDOR", "TIPO_PESSOA_FAVORECIDO", "TIPO_CHAVE", "CHAVE_PIX"})
        c << QString::fromLatin1(n);
    return c;
}

// Sum of the title's modes whose electronic-payment item came back with the given state.
QString SomaRetorno(const char* retorno) {
    // The subquery filters by the title's bind parameter, not by the outer row, so each listed
    // mode carries the same title-wide sum. EXISTS counts a mode once even when several of its
    // items have the state, where a join would add its value once per item. NVL turns the sum of
    // no rows into 0.
    return QStringLiteral(
               "(SELECT NVL(SUM(M2.VALOR), 0) FROM ZELTA_FIN.TITULO_PAGAR_MODALIDADE M2"
               " WHERE M2.SEQUENCIAL_TITULO_PAGAR = :SEQUENCIAL_TITULO_PAGAR AND EXISTS (SELECT 1 FROM"
               " ZELTA_FIN.ITEM_PAGAMENTO_ELETRONICO I WHERE I.ID_TITULO_PAGAR_MODALIDADE ="
               " M2.ID_TITULO_PAGAR_MODALIDADE AND I.RETORNO = '%1'))")
        .arg(QString::fromLatin1(retorno));
}

// Builds the list's query for one title. Besides the stored columns it returns bank names, the
// INSS parameter and three title totals, which are for reading only: they are absent from
// ColunasRegistro, so the INSERT and UPDATE do not write them.
QString SqlModalidade() {
    QStringList colunas;
    // The M. prefix is needed because the joined tables have columns of the same name, such as
    // CODIGO_BANCO.
    for (const char* c : kColunasProprias) colunas << QStringLiteral("M.") + QString::fromLatin1(c);
    // Bank data is taken from the mode first, then from the supplier, then from the entity's
    // account. A mode with no agency, for a supplier with none, shows the account's AGENCIA.
    // TO_CHAR makes the agency and account number text before NVL compares types; with a numeric
    // first argument Oracle would try to convert the fallback to a number and fail on text that is
    // not one.
    colunas
        << QStringLiteral(
               "NVL(M.CODIGO_BANCO_FORNECEDOR, NVL(F.CODIGO_BANCO, CCE.CODIGO_BANCO)) CODIGO_BANCO_FORNECEDOR")
        << QStringLiteral(
               "NVL(TO_CHAR(M.CODIGO_AGENCIA_FORNECEDOR), NVL(F.CODIGO_AGENCIA, CCE.AGENCIA)) "
               "CODIGO_AGENCIA_FORNECEDOR")
        << QStringLiteral(
               "NVL(M.DIGITO_AGENCIA_FORNECEDOR, NVL(F.DIGITO_AGENCIA, CCE.DIGITO_AGENCIA)) DIGITO_AGENCIA_FORNECEDOR")
        << QStringLiteral(
               "NVL(TO_CHAR(M.CONTA_CORRENTE_FORNECEDOR), NVL(F.CONTA_CORRENTE_FORNECEDOR, CCE.CONTA)) "
               "CONTA_CORRENTE_FORNECEDOR")
        << QStringLiteral(
               "NVL(M.DIGITO_CONTA_FORNECEDOR, NVL(F.DIGITO_CONTA_CORRENTE, CCE.DIGITO_CONTA)) DIGITO_CONTA_FORNECEDOR")
        << QStringLiteral("NVL(M.TIPO_PESSOA_FAVORECIDO, F.TIPO_PESSOA) TIPO_PESSOA_FAVORECIDO")
        << QStringLiteral("NVL(M.TIPO_CHAVE, F.TIPO_CHAVE) TIPO_CHAVE")
        << QStringLiteral("NVL(M.CHAVE_PIX, F.CHAVE_PIX) CHAVE_PIX") << QStringLiteral("BC.NOME BANCO_CREDITO")
        << QStringLiteral("BM.NOME BANCO_MODALIDADE") << QStringLiteral("BM.LEIAUTE_PAGFOR")
        << QStringLiteral("P.CODIGO CODIGO_PARAMETRO_PAG_INSS")
        << QStringLiteral("SUBSTR(P.DESCRICAO, 1, 250) DESCRICAO_PARAMETRO_PAG_INSS")
        << SomaRetorno("O") + QStringLiteral(" VALOR_TOTAL_LIQUIDADO")
        << SomaRetorno("R") + QStringLiteral(" VALOR_TOTAL_REJEITADO")
        << QStringLiteral(
               "(SELECT NVL(SUM(M3.VALOR), 0) FROM ZELTA_FIN.TITULO_PAGAR_MODALIDADE M3 WHERE "
               "M3.SEQUENCIAL_TITULO_PAGAR = :SEQUENCIAL_TITULO_PAGAR) VALOR_TOTAL_LANCADO");
    // Cuts the typed slip line into four blocks of twelve characters. SUBSTR counts from 1, so b =
    // 0 gives positions 1 to 12 as LINHA_DIGITAVEL_BLOCO1 and b = 3 starts at 37 for
    // LINHA_DIGITAVEL_BLOCO4. A shorter line leaves the last blocks short or null.
    for (int b = 0; b < 4; ++b)
        colunas << QStringLiteral("SUBSTR(M.LINHA_DIGITAVEL_BOLETO, %1, 12) LINHA_DIGITAVEL_BLOCO%2")
                       .arg(b * 12 + 1)
                       .arg(b + 1);
    // The supplier's account is joined through MIN over the entity's active accounts, so at most
    // one account matches and a mode is never listed twice because the entity has several. The
    // joins to account, bank and INSS parameter are outer joins, which keeps a mode in the list
    // when any of them is absent. Ordering by the key keeps the modes in a stable order between
    // reopenings.
    return QStringLiteral("SELECT /*PRG #4044*/ ") + colunas.join(QStringLiteral(",\n       ")) +
           QStringLiteral(
               "\n  FROM ZELTA_FIN.TITULO_PAGAR_MODALIDADE M\n"
               "  JOIN ZELTA_FIN.TITULO_PAGAR T ON T.SEQUENCIAL_TITULO_PAGAR = M.SEQUENCIAL_TITULO_PAGAR\n"
               "  JOIN ZELTA_MAT.FORNECEDOR F ON F.CODIGO_FORNECEDOR = T.CODIGO_FORNECEDOR\n"
               "  LEFT JOIN ZELTA_FIN.CONTA_CORRENTE_ENTIDADE CCE ON CCE.ID_CONTA_CORRENTE_ENTIDADE =\n"
               "       (SELECT MIN(C.ID_CONTA_CORRENTE_ENTIDADE) FROM ZELTA_FIN.CONTA_CORRENTE_ENTIDADE C\n"
               "         WHERE C.ID_ENTIDADE = F.ID_ENTIDADE AND C.ATIVA = 1)\n"
               "  LEFT JOIN ZELTA_FIN.BANCO BC ON BC.CODIGO_BANCO = M.CODIGO_BANCO_FORNECEDOR\n"
               "  LEFT JOIN ZELTA_FIN.BANCO BM ON BM.CODIGO_BANCO = M.CODIGO_BANCO_MODALIDADE\n"
               "  LEFT JOIN ZELTA_RH.PARAMETRO_PAGAMENTO_INSS P ON P.ID_PARAMETRO_PAGAMENTO_INSS = "
               "M.ID_PARAMETRO_PAGAMENTO_INSS\n"
               " WHERE M.SEQUENCIAL_TITULO_PAGAR = :SEQUENCIAL_TITULO_PAGAR\n"
               " ORDER BY M.ID_TITULO_PAGAR_MODALIDADE");
}

// An aggregate without GROUP BY returns one row even for a title with no modes, and NVL makes both
// sums 0 then. VALOR_TOTAL leaves out the modes with a rejected item; VALOR_MODALIDADE_BAIXADA
// adds those that have a payment. With modes of 100, 50 and 30, where the 30 was rejected and the
// 50 paid, the result is 150 and 50.
const char* const kSqlTotalModalidade =
    "SELECT /*PRG #4044*/ NVL(SUM(M.VALOR), 0) - NVL(SUM(CASE WHEN EXISTS (SELECT 1 FROM "
    "ZELTA_FIN.ITEM_PAGAMENTO_ELETRONICO I\n"
    "         WHERE I.ID_TITULO_PAGAR_MODALIDADE = M.ID_TITULO_PAGAR_MODALIDADE AND I.RETORNO = 'R') THEN M.VALOR "
    "END), 0) VALOR_TOTAL,\n"
    "       NVL(SUM(CASE WHEN EXISTS (SELECT 1 FROM ZELTA_FIN.PAGAMENTO_TITULO PT\n"
    "         WHERE PT.ID_TITULO_PAGAR_MODALIDADE = M.ID_TITULO_PAGAR_MODALIDADE) THEN M.VALOR END), 0) "
    "VALOR_MODALIDADE_BAIXADA\n"
    "  FROM ZELTA_FIN.TITULO_PAGAR_MODALIDADE M\n"
    " WHERE M.SEQUENCIAL_TITULO_PAGAR = :SEQUENCIAL_TITULO_PAGAR";

// A column that is absent or null reads as zero, so the sums and comparisons below need no test of
// their own. A caller that must tell zero from null cannot use this.
core::Decimal Dec(db::DataSet& d, const char* campo) {
    db::Field* f = d.findField(QString::fromLatin1(campo));
    return f && !f->isNull() ? f->asDecimal() : core::Decimal(0);
}
// An absent column gives an empty string rather than an error, so the same reading code works on
// datasets that lack some of the fields.
QString Txt(db::DataSet& d, const char* campo) {
    db::Field* f = d.findField(QString::fromLatin1(campo));
    return f ? f->asString() : QString();
}
// Only the date is kept, so later comparisons are not upset by a time of day. An absent or null
// field gives an invalid QDate.
QDate Data(db::DataSet& d, const char* campo) {
    db::Field* f = d.findField(QString::fromLatin1(campo));
    return f && !f->isNull() ? f->asDateTime().date() : QDate();
}

} // namespace

// Prepares the page once: the statements and events of the mode dataset first, then the controls,
// and last the dialog that the handlers share. Nothing is opened here; AbreModalidades does that
// when a title's key is known.
void TF_Titulo_Pagar_Detalhe::MontaModalidade() {
    Q_Titulo_Modalidade.sql().setText(SqlModalidade());
    // With cached updates a posted row stays in memory until the updates are applied, which then
    // run through the statements set on Upd_Titulo_Modalidade below.
    Q_Titulo_Modalidade.setCachedUpdates(true);
    // A modified mode stores the registry's bank data in its own columns.
    const QStringList registro = ColunasRegistro();
    // Both lists come from the same names, so INSERT and UPDATE cannot drift apart. VALOR, for
    // instance, becomes the parameter :VALOR in one and "VALOR = :VALOR" in the other. The key is
    // inserted but left out of the SET list, so an update never renumbers a mode.
    QStringList parametros, atribuicoes;
    for (const QString& c : registro) {
        parametros << u':' + c;
        if (c != QLatin1String("ID_TITULO_PAGAR_MODALIDADE")) atribuicoes << c + QStringLiteral(" = :") + c;
    }
    Upd_Titulo_Modalidade.insertSQL().setText(
        QStringLiteral("INSERT /*PRG #4044*/ INTO ZELTA_FIN.TITULO_PAGAR_MODALIDADE (") +
        registro.join(QStringLiteral(", ")) + QStringLiteral(") VALUES (") + parametros.join(QStringLiteral(", ")) +
        u')');
    // The OLD_ prefix asks for the key as it was when the row was read, which identifies the
    // stored row whatever the fields hold now. The DELETE uses the same form.
    Upd_Titulo_Modalidade.modifySQL().setText(
        QStringLiteral("UPDATE /*PRG #4044*/ ZELTA_FIN.TITULO_PAGAR_MODALIDADE SET ") +
        atribuicoes.join(QStringLiteral(", ")) +
        QStringLiteral(" WHERE ID_TITULO_PAGAR_MODALIDADE = :OLD_ID_TITULO_PAGAR_MODALIDADE"));
    Upd_Titulo_Modalidade.deleteSQL().setText(
        QStringLiteral("DELETE /*PRG #4044*/ FROM ZELTA_FIN.TITULO_PAGAR_MODALIDADE "
                       "WHERE ID_TITULO_PAGAR_MODALIDADE = :OLD_ID_TITULO_PAGAR_MODALIDADE"));
    Q_Titulo_Modalidade.setUpdateObject(&Upd_Titulo_Modalidade);
    Q_Total_Modalidade.sql().setText(QString::fromLatin1(kSqlTotalModalidade));
    // The formats are set after each opening, because the fields are looked up in the opened
    // dataset and a missing one is skipped. The page's own recalculation follows, so every
    // reopening also refreshes the button and the wallet amount.
    Q_Titulo_Modalidade.afterOpen = [this](db::DataSet& q) {
        for (const char* c :
             {"VALOR", "VALOR_DOCUMENTO", "VALOR_RECEITA_BRUTA_ACUMULADA", "VALOR_HONORARIO", "VALOR_OUTRAS_ENTIDADES"})
            if (db::Field* f = q.findField(QString::fromLatin1(c))) f->setDisplayFormat(kFormato);
        Q_Titulo_ModalidadeAfterOpen();
    };
    // The check runs before the row is accepted, and an exception from it stops the post. The
    // other hook fills the defaults of a new row, whichever screen asked for the insertion.
    Q_Titulo_Modalidade.beforePost = [this](db::DataSet& q) { Q_Titulo_ModalidadeBeforePost(q); };
    Q_Titulo_Modalidade.afterInsert = [this](db::DataSet& q) { Q_Titulo_ModalidadeAfterInsert(q); };

    auto* pagina = new QVBoxLayout(TabSheet4);
    auto* topo = new QHBoxLayout;
    topo->addWidget(new QLabel(QStringLiteral("Valor Carteira"), TabSheet4));
    // Bound to the title rather than to the mode, and read-only because
    // Q_Titulo_ModalidadeAfterOpen computes VALOR_CARTEIRA from the modes.
    DBEditValorCarteira = new ui::DBEdit(QStringLiteral("DBEditValorCarteira"), TabSheet4);
    DBEditValorCarteira->setDataSource(&lista_->DS_TituloPagar);
    DBEditValorCarteira->setDataField(QStringLiteral("VALOR_CARTEIRA"));
    DBEditValorCarteira->setReadOnly(true);
    DBEditValorCarteira->setMaximumWidth(120);
    topo->addWidget(DBEditValorCarteira);
    topo->addStretch(1);
    SpeedButton1 = new ui::SpeedButton(QStringLiteral("SpeedButton1"), QStringLiteral("Ad&iciona"), TabSheet4);
    SpeedButton2 = new ui::SpeedButton(QStringLiteral("SpeedButton2"), QStringLiteral("&Modifica"), TabSheet4);
    SpeedButton3 = new ui::SpeedButton(QStringLiteral("SpeedButton3"), QStringLiteral("Excl&ui"), TabSheet4);
    for (ui::SpeedButton* b : {SpeedButton1, SpeedButton2, SpeedButton3}) topo->addWidget(b);
    pagina->addLayout(topo);

    DBGrid3 = new ui::DataGrid(QStringLiteral("DBGrid3"), TabSheet4);
    DBGrid3->setReadOnly(true);
    DBGrid3->setDataSource(&DS_Titulo_Modalidade);
    const struct {
        const char *campo, *titulo;
        int largura;
    } colunas[] = {{"CODIGO_BANCO_MODALIDADE", "Banco", 50},
                   {"MODALIDADE_PAGAMENTO", "Modalidade", 70},
                   {"DESCRICAO_MODALIDADE", "Descrição", 200},
                   {"VALOR", "Valor", 90},
                   {"CODIGO_BANCO_FORNECEDOR", "Banco Fornecedor", 100},
                   {"CODIGO_AGENCIA_FORNECEDOR", "Agencia Fornecedor", 110},
                   {"DIGITO_AGENCIA_FORNECEDOR", "Dígito", 44},
                   {"CONTA_CORRENTE_FORNECEDOR", "CC Fornecedor", 100},
                   {"DIGITO_CONTA_FORNECEDOR", "Dígito", 44}};
    // Captions go through fromUtf8 because some have accents, which fromLatin1 would garble; the
    // column names are plain ASCII. The column's object name is the field name with "col" in
    // front, as in colVALOR.
    for (const auto& c : colunas)
        DBGrid3->addColumn(QStringLiteral("col") + QString::fromLatin1(c.campo), QString::fromLatin1(c.campo),
                           QString::fromUtf8(c.titulo), c.largura);
    pagina->addWidget(DBGrid3, 1);

    PopupModalidade = new ui::PopupMenu(QStringLiteral("PopupModalidade"), this);
    auto* adiciona = PopupModalidade->addItem(QStringLiteral("Adiciona1"), QStringLiteral("Ad&iciona"),
                                              QKeySequence(Qt::Key_Insert));
    auto* modifica = PopupModalidade->addItem(QStringLiteral("Modifica1"), QStringLiteral("&Modifica"),
                                              QKeySequence(Qt::Key_Return));
    auto* exclui = PopupModalidade->addItem(QStringLiteral("Exclui1"), QStringLiteral("Excl&ui"),
                                            QKeySequence(Qt::CTRL | Qt::Key_Delete));
    // The menu items call the same handlers as the buttons. Disabling a button does not disable
    // its menu item or shortcut, which is why the add and delete handlers test the button
    // themselves.
    ui::setPopupMenu(DBGrid3, PopupModalidade);
    ui::bindClick(SpeedButton1, this, &TF_Titulo_Pagar_Detalhe::SpeedButton1Click);
    ui::bindClick(SpeedButton2, this, &TF_Titulo_Pagar_Detalhe::SpeedButton2Click);
    ui::bindClick(SpeedButton3, this, &TF_Titulo_Pagar_Detalhe::SpeedButton3Click);
    ui::bindMenuClick(adiciona, this, &TF_Titulo_Pagar_Detalhe::SpeedButton1Click);
    ui::bindMenuClick(modifica, this, &TF_Titulo_Pagar_Detalhe::SpeedButton2Click);
    ui::bindMenuClick(exclui, this, &TF_Titulo_Pagar_Detalhe::SpeedButton3Click);
    // One dialog instance serves adding, changing and deleting, so state left in it, such as its
    // layout, is still there at the next use. Q_Titulo_ModalidadeBeforePost reads that layout.
    F_Titulo_Pagar_Detalhe_Modalidade = new TF_Titulo_Pagar_Detalhe_Modalidade(this);
    DBGrid3->onDblClick = [this](QObject*) {
        // The click goes through the button, so a double click does nothing while changes are
        // disabled.
        if (SpeedButton2->isEnabled()) SpeedButton2->click();
    };
}

namespace {
// Insert counts as editing: a title not yet stored is as open to changes as one in Edit.
bool EmEdicaoModo(const db::DataSet& d) { return d.state() == db::State::Edit || d.state() == db::State::Insert; }
} // namespace

// Adds a mode to a title that is being edited. The title is saved first, so that the mode refers
// to a stored title, and is then put back into edit, since the recalculation at the end only
// writes the wallet amount to a title in edit.
void TF_Titulo_Pagar_Detalhe::SpeedButton1Click() {
    if (!SpeedButton1->isEnabled()) return;
    db::Query& q = lista_->Q_TituloPagar;
    if (!EmEdicaoModo(q)) return;
    TF_Titulo_Pagar_Detalhe_Modalidade& tela = *F_Titulo_Pagar_Detalhe_Modalidade;
    // In this mode the row is inserted here, which fires the defaults of
    // Q_Titulo_ModalidadeAfterInsert, and the dialog only edits it. Otherwise NovoRegistro
    // receives the dataset and runs the addition.
    if (ModoDevolucao()) {
        Gravar(q);
        if (!v_nota_entrada_fechado && !EmEdicaoModo(q)) q.edit();
        Q_Titulo_Modalidade.insert();
        tela.MainTable = &Q_Titulo_Modalidade;
        tela.showModal();
        // A row still in Insert or Edit after the dialog closes was not posted, so it is dropped.
        // Without this the half-filled row would still be pending when the list is closed and
        // reopened.
        if (EmEdicaoModo(Q_Titulo_Modalidade)) Q_Titulo_Modalidade.cancel();
    } else {
        Grava();
        if (!v_nota_entrada_fechado && !EmEdicaoModo(q)) q.edit();
        tela.NovoRegistro(Q_Titulo_Modalidade);
    }
    // Tested again because the dialog may have left the title out of edit. It has to come before
    // AbreModalidades, whose afterOpen step checks Edita() before writing. A title with
    // v_nota_entrada_fechado set is not reopened.
    if (!v_nota_entrada_fechado && !EmEdicaoModo(q)) q.edit();
    AbreModalidades();
}

void TF_Titulo_Pagar_Detalhe::SpeedButton2Click() {
    if (Q_Titulo_Modalidade.isEmpty()) return;
    db::Query& q = lista_->Q_TituloPagar;
    TF_Titulo_Pagar_Detalhe_Modalidade& tela = *F_Titulo_Pagar_Detalhe_Modalidade;
    if (ModoDevolucao()) {
        // Only a title still in Insert is saved first, as its modes need a stored parent. One
        // already stored goes straight to the dialog and keeps its pending edits unsaved.
        if (q.state() == db::State::Insert) {
            Gravar(q);
            if (!EmEdicaoModo(q)) q.edit();
        }
        Q_Titulo_Modalidade.edit();
        tela.MainTable = &Q_Titulo_Modalidade;
        tela.showModal();
        // As when adding, changes that were not posted are cancelled before the list is reopened.
        if (EmEdicaoModo(Q_Titulo_Modalidade)) Q_Titulo_Modalidade.cancel();
    } else {
        if (q.state() == db::State::Insert) {
            Grava();
            if (!EmEdicaoModo(q)) q.edit();
        }
        tela.AlteraRegistro(Q_Titulo_Modalidade);
    }
    AbreModalidades();
}

void TF_Titulo_Pagar_Detalhe::SpeedButton3Click() {
    if (!SpeedButton3->isEnabled() || Q_Titulo_Modalidade.isEmpty()) return;
    if (ModoDevolucao()) {
        // Applied at once: a deletion left in the cache would come back when the list reopens.
        Q_Titulo_Modalidade.del();
        // The order matters: the deletion has to be applied while it is still in the cache, and
        // only then can the cache be marked as committed.
        Q_Titulo_Modalidade.applyUpdates();
        Q_Titulo_Modalidade.commitUpdates();
    } else {
        F_Titulo_Pagar_Detalhe_Modalidade->ExcluiRegistro(Q_Titulo_Modalidade);
    }
    AbreModalidades();
}

// Rereads the totals and the modes for the current title; the handlers end with it so that the
// screen shows what is stored. Each query is closed before its parameter changes, so that it runs
// again with the new key. The list comes last because its opening fires
// Q_Titulo_ModalidadeAfterOpen, and by then the totals already belong to the same title.
void TF_Titulo_Pagar_Detalhe::AbreModalidades() {
    const QVariant chave = MainTable->fieldByName("SEQUENCIAL_TITULO_PAGAR").value();
    Q_Total_Modalidade.close();
    Q_Total_Modalidade.paramByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR")).setValue(chave);
    Q_Total_Modalidade.open();
    Q_Titulo_Modalidade.close();
    Q_Titulo_Modalidade.paramByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR")).setValue(chave);
    Q_Titulo_Modalidade.open();
}

void TF_Titulo_Pagar_Detalhe::Q_Titulo_ModalidadeAfterOpen() {
    db::DataSet& t = *MainTable;
    const bool baixado = !t.fieldByName("DATA_BAIXA").isNull();
    // p is what the modes have to cover: the net value, or zero once DATA_BAIXA is filled, less
    // what was settled without a mode. l is what they cover now, rejected ones excluded. For a net
    // value of 1000 with 200 settled that way, p is 800; modes of 500 with 100 rejected give l =
    // 400, so 400 is still open.
    const core::Decimal p = (baixado ? core::Decimal(0) : ApuraValorLiquido()) - SomaBaixasSemModalidade();
    const core::Decimal l =
        Dec(Q_Titulo_Modalidade, "VALOR_TOTAL_LANCADO") - Dec(Q_Titulo_Modalidade, "VALOR_TOTAL_REJEITADO");
    // Nothing left to cover means no new mode. When something is left but v_nota_entrada_fechado
    // is set, neither branch runs and the button keeps the state it had.
    if (p - l <= core::Decimal(0))
        SpeedButton1->setEnabled(false);
    else if (!v_nota_entrada_fechado)
        SpeedButton1->setEnabled(true);

    const bool semModalidade = Q_Titulo_Modalidade.isEmpty();
    // A title shown for consultation or blocked is never changed by the page:
    // only a title the clerk already edits takes the amount still to cover.
    if (!baixado && Edita() && (semModalidade || p > core::Decimal(0))) {
        // With no modes the wallet takes all of p, otherwise the rest: 800 less 400 gives 400.
        // Modes above the amount due would give a negative rest, for example 800 less 900, and
        // this is held at zero. When modes exist and p is not positive, the block is skipped and
        // the stored wallet amount stays.
        core::Decimal carteira = semModalidade ? p : p - l;
        if (carteira < core::Decimal(0)) carteira = core::Decimal(0);
        // The net value is already to the cent: the wallet takes it as the screen shows it.
        t.fieldByName("VALOR_CARTEIRA").setAsDecimal(carteira);
        // Called after the wallet field is set, so that the net value is worked out with the new
        // amount already in the title.
        Calcula_Valor_Liquido();
    }
    // The payee can only be chosen while the title has no modes. The pointers are tested because
    // either control may not have been created.
    for (QWidget* w : {static_cast<QWidget*>(edtFavorecido), static_cast<QWidget*>(btnFavorecido)})
        if (w) w->setEnabled(semModalidade);
}

// Gathers the row, the title and the totals into plain structures, lets VerificaModalidade judge
// them, writes back what it settled and stops the post if it refuses. The rules themselves never
// touch the dataset directly, only through the callback given to them.
void TF_Titulo_Pagar_Detalhe::Q_Titulo_ModalidadeBeforePost(db::DataSet& q) {
    LinhaModalidade l;
    l.inserindo = q.state() == db::State::Insert;
    // The amount before this change is taken from the field's old value. The totals below come
    // from the database, so when a mode of 300 is changed to 450 beside another of 200,
    // VALOR_TOTAL still reads 500 and the 300 inside it is known from here. A new row has no
    // stored amount, so the member keeps its initial value.
    if (db::Field* f = q.findField(QStringLiteral("VALOR")); f && !l.inserindo)
        l.valorGravado = db::values::toDecimal(f->oldValue());
    // A lambda because the row is read twice: now, and again after the slip grid has changed it.
    // Blank or non-numeric bank codes become 0 through toInt.
    const auto leLinha = [&q](LinhaModalidade& l) {
        l.banco = Txt(q, "CODIGO_BANCO_MODALIDADE").toInt();
        l.bancoFornecedor = Txt(q, "CODIGO_BANCO_FORNECEDOR").toInt();
        l.modalidade = Txt(q, "MODALIDADE_PAGAMENTO");
        l.tipoChave = Txt(q, "TIPO_CHAVE");
        l.chavePix = Txt(q, "CHAVE_PIX");
        l.tipoConta = Txt(q, "TIPO_CONTA");
        l.finalidadeDoc = Txt(q, "FINALIDADE_DOC");
        l.pixQrCode = Txt(q, "PIX_QRCODE");
        l.razaoFavorecido = Txt(q, "RAZAO_SOCIAL_FAVORECIDO");
        l.documentoFavorecido = Txt(q, "CNPJ_CPF_FAVORECIDO");
        l.tipoPessoaFavorecido = Txt(q, "TIPO_PESSOA_FAVORECIDO");
        l.valor = Dec(q, "VALOR");
        l.valorDocumento = Dec(q, "VALOR_DOCUMENTO");
        l.agenciaFornecedor = Txt(q, "CODIGO_AGENCIA_FORNECEDOR");
        l.digitoAgenciaFornecedor = Txt(q, "DIGITO_AGENCIA_FORNECEDOR");
        l.contaFornecedor = Txt(q, "CONTA_CORRENTE_FORNECEDOR");
        l.digitoContaFornecedor = Txt(q, "DIGITO_CONTA_FORNECEDOR");
        l.codigoBarra = Txt(q, "CODIGO_BARRA_BOLETO");
        l.codigoBanco = Txt(q, "CODIGO_BANCO");
        l.vencimentoBoleto = Data(q, "DATA_VENCIMENTO_BOLETO");
        l.pagamentoBoleto = Data(q, "DATA_PAGAMENTO_BOLETO");
    };
    leLinha(l);
    // Writes only when the text differs, so fields that the checks left alone are not marked as
    // changed.
    auto grava = [&q](const char* campo, const QString& valor) {
        if (db::Field* f = q.findField(QString::fromLatin1(campo)); f && f->asString() != valor) f->setAsString(valor);
    };
    // What the party checks settled goes into the row first, so that the
    // slip grid's values land over it and the value checks read them all.
    const auto gravaLinha = [&grava](const LinhaModalidade& l) {
        grava("TIPO_CONTA", l.tipoConta);
        grava("DIGITO_AGENCIA_FORNECEDOR", l.digitoAgenciaFornecedor);
        grava("DIGITO_CONTA_FORNECEDOR", l.digitoContaFornecedor);
        grava("CODIGO_BARRA_BOLETO", l.codigoBarra);
        grava("CODIGO_BANCO", l.codigoBanco);
    };

    // Read again at each post rather than taken from the last opening, because payments or returns
    // may have arrived while the dialog was open.
    Q_Total_Modalidade.close();
    Q_Total_Modalidade.paramByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"))
        .setValue(MainTable->fieldByName("SEQUENCIAL_TITULO_PAGAR").value());
    Q_Total_Modalidade.open();
    ContextoModalidade c;
    c.validarCnpjCpf = ValidarCnpjCpf();
    // The screen's layout, which its paying-bank exit may have just changed.
    c.leiaute = F_Titulo_Pagar_Detalhe_Modalidade && !F_Titulo_Pagar_Detalhe_Modalidade->leiaute_pagfor.isEmpty()
                    ? F_Titulo_Pagar_Detalhe_Modalidade->leiaute_pagfor
                    : Txt(q, "LEIAUTE_PAGFOR");
    if (F_Titulo_Pagar_Detalhe_Modalidade)
        c.setaValorCampoBoleto = [this, &l, &leLinha, &gravaLinha] {
            gravaLinha(l);
            F_Titulo_Pagar_Detalhe_Modalidade->SetaValorCampoBoleto(true);
            leLinha(l);
        };
    c.valorTotal = Dec(Q_Total_Modalidade, "VALOR_TOTAL");
    c.valorBaixado = Dec(Q_Total_Modalidade, "VALOR_MODALIDADE_BAIXADA");
    db::DataSet& t = *MainTable;
    c.valorLiquido = Dec(t, "VALOR_LIQUIDO");
    c.valor = Dec(t, "VALOR");
    c.valorAberto = Dec(t, "VALOR_ABERTO");
    c.valorAtualizado = Dec(t, "VALOR_ATUALIZADO");

    // The corrected values go into the row even when the mode is refused, so the clerk goes on
    // from them.
    const auto recusa = VerificaModalidade(l, c);
    gravaLinha(l);
    // CODIGO_PARAMETRO_PAG_INSS and its description are only shown from the join, but they are
    // cleared with the stored id so that the screen does not keep a parameter the row no longer
    // has.
    if (l.limpaTributo)
        for (const char* campo : {"NUMERO_REFERENCIA_TRIBUTO", "CODIGO_PARAMETRO_PAG_INSS",
                                  "DESCRICAO_PARAMETRO_PAG_INSS", "ID_PARAMETRO_PAGAMENTO_INSS"})
            if (db::Field* f = q.findField(QString::fromLatin1(campo))) f->clear();
    if (recusa) {
        // The message comes first, since the exception leaves the method at once. It also keeps
        // the row from being posted, so it stays in edit and can be corrected or cancelled.
        ui::Dialogs::messageDlg(recusa->texto, recusa->tipo, ui::mbOK);
        throw Abort();
    }
}

// Fills a new mode with its key, its title and the starting values, so that the dialog opens on a
// usable row.
void TF_Titulo_Pagar_Detalhe::Q_Titulo_ModalidadeAfterInsert(db::DataSet& q) {
    db::DataSet& t = *MainTable;
    // The number is drawn at insertion, not at saving, so a cancelled addition leaves a gap in the
    // sequence.
    q.fieldByName("ID_TITULO_PAGAR_MODALIDADE")
        .setValue(ProximoValorSequence(QStringLiteral("ZELTA_FIN.SQ_TITULO_PAGAR_MODALIDADE")));
    q.fieldByName("SEQUENCIAL_TITULO_PAGAR").setValue(t.fieldByName("SEQUENCIAL_TITULO_PAGAR").value());
    // The code and its description are separate columns and are set as a pair; changing one
    // default means changing the other.
    q.fieldByName("MODALIDADE_PAGAMENTO").setAsString(QStringLiteral("01"));
    q.fieldByName("DESCRICAO_MODALIDADE").setAsString(QStringLiteral("Crédito Conta Corrente"));
    for (const char* c : {"VALOR_RECEITA_BRUTA_ACUMULADA", "PAGAMENTO_FGTS", "VALOR_OUTRAS_ENTIDADES"})
        q.fieldByName(c).setAsInteger(0);
    q.fieldByName("CODIGO_INDICE").setAsInteger(1);
    // The new row is not in the database yet, so the totals cover only the modes stored before it,
    // and the proposed amount is worked out from those and the title's updated value.
    Q_Total_Modalidade.close();
    Q_Total_Modalidade.paramByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"))
        .setValue(t.fieldByName("SEQUENCIAL_TITULO_PAGAR").value());
    Q_Total_Modalidade.open();
    q.fieldByName("VALOR").setAsDecimal(ValorNovaModalidade(Dec(t, "VALOR_ATUALIZADO"),
                                                            Dec(Q_Total_Modalidade, "VALOR_TOTAL"),
                                                            Dec(Q_Total_Modalidade, "VALOR_MODALIDADE_BAIXADA")));
    // The supplier typed on the form, not the one stored: the clerk may have just changed it.
    db::Query f(DataBaseName());
    f.sql().setText(
        QStringLiteral("SELECT /*PRG #4044*/ TIPO_CONTA FROM ZELTA_MAT.FORNECEDOR WHERE CODIGO_FORNECEDOR = :CODIGO"));
    f.paramByName(QStringLiteral("CODIGO")).setValue(t.fieldByName("CODIGO_FORNECEDOR").value());
    f.open();
    // Only "2" on the supplier is carried over. Any other value, or a supplier that is not found,
    // gives "1", so the field is never left empty.
    const bool poupanca = !f.isEmpty() && f.fieldByName("TIPO_CONTA").asString() == QLatin1String("2");
    q.fieldByName("TIPO_CONTA").setAsString(poupanca ? QStringLiteral("2") : QStringLiteral("1"));
}

// Queried at each call, so a changed setting takes effect at the next post. Without a
// configuration row, or with a value other than 1, the answer is false.
bool TF_Titulo_Pagar_Detalhe::ValidarCnpjCpf() const {
    db::Query q(DataBaseName());
    q.sql().setText(QStringLiteral("SELECT /*PRG #4044*/ VALIDAR_CNPJ_CPF FROM ZELTA.CONFIG_ZELTA"));
    q.open();
    return !q.isEmpty() && q.fieldByName("VALIDAR_CNPJ_CPF").asInteger() == 1;
}

} // namespace zelta
