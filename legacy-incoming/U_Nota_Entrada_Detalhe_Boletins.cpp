// The "Boletim Ocorrência" group of a return note of the earlier family: the
// customer's return bulletins linked to the note and unlinked from it, the
// customer, issue date and products value they bring, the refund forced by a
// card-paid order, and the note's origin note ("NF Origem").
#include "legacy-incoming/U_Nota_Entrada_Detalhe.h"

#include "frame/C_PesquisaGlobal5.h"
#include "frame/U_ZELTA.h"
#include "incoming/list/RegrasGravacaoNotaEntrada.h"
#include "legacy-incoming/U_Nota_Entrada.h"
#include "platform/core/Exception.h"
#include "platform/ui/ControlEvents.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Menus.h"

#include <QBoxLayout>

namespace zelta {

namespace {

// Tells whether the header already accepts changes; the methods below call edit() only when it
// does not.
bool editando(const db::DataSet& d) { return d.state() == db::State::Edit || d.state() == db::State::Insert; }

// The customer's bulletins still free for a note (or those of the customer's branches).
const char* const kSqlBoletinsDisponiveis = R"(SELECT /*PRG #1754*/ B.ID_BOLETIM_OCORRENCIA_DEV "Número", B.DATA "Data",
       B.SEQUENCIAL_PEDIDO "Pedido", DECODE(B.GERA_RECEPCAO_FISICA, 1, 'Sim', 'Não') "Efetuar Devolução Física",
       C.CODIGO_CLIENTE "Código", C.RAZAO_SOCIAL "Cliente"
  FROM ZELTA_VEN.BOLETIM_OCORRENCIA_DEV B JOIN ZELTA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = B.CODIGO_CLIENTE
 WHERE NVL(B.NOTA_ENTRADA, 0) = 0 AND NVL(B.OPERACAO, ' ') <> 'R' AND B.CODIGO_EMPRESA = :EMPRESA
   AND (C.CODIGO_CLIENTE = :CLIENTE OR C.CGC_MATRIZ = :CGC_CLIENTE)
 ORDER BY B.ID_BOLETIM_OCORRENCIA_DEV)";

// A bulletin's value: per product, unit price and unit (none counts as the
// kilo), the weight of kilo lines or else the quantity times the price,
// rounded per line; the lines summed per outgoing invoice of the bulletin's
// order and customer. The first row is the bulletin's.
const char* const kSqlValorBoletim = R"(SELECT /*PRG #1754*/ SUM(L.VALOR_LINHA) VALOR, L.CODIGO_CLIENTE FROM (
SELECT ROUND(SUM(CASE WHEN NVL(I.CODIGO_UNIDADE_MEDIDA, 'KG') = 'KG' THEN I.PESO ELSE I.QUANTIDADE END * I.VALOR_UNITARIO), 2)
       VALOR_LINHA, B.CODIGO_CLIENTE, S.SEQUENCIAL_NOTA_SAIDA
  FROM ZELTA_VEN.BOLETIM_OCORRENCIA_DEV B
  JOIN ZELTA_VEN.BOLETIM_OCORRENCIA_DEV_ITEM I ON I.ID_BOLETIM_OCORRENCIA_DEV = B.ID_BOLETIM_OCORRENCIA_DEV
  LEFT JOIN ZELTA_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO
  LEFT JOIN ZELTA_MAT.NOTA_SAIDA S ON S.SEQUENCIAL_PEDIDO = B.SEQUENCIAL_PEDIDO AND S.CODIGO_CLIENTE = B.CODIGO_CLIENTE
 WHERE B.ID_BOLETIM_OCORRENCIA_DEV = :BOLETIM AND NVL(B.OPERACAO, ' ') <> 'R'
 GROUP BY B.CODIGO_CLIENTE, S.SEQUENCIAL_NOTA_SAIDA, I.SEQUENCIAL_PRODUTO, I.VALOR_UNITARIO,
          NVL(I.CODIGO_UNIDADE_MEDIDA, 'KG'), P.CODIGO_UNIDADE_MEDIDA) L
 GROUP BY L.SEQUENCIAL_NOTA_SAIDA, L.CODIGO_CLIENTE ORDER BY L.SEQUENCIAL_NOTA_SAIDA)";

// Links (the note's key) or frees (null) a bulletin; its flag follows only
// in categories that do not print their own return note.
void vinculaBoletim(const QVariant& boletim, const QVariant& nota, bool atualizaFlag) {
    // One UPDATE serves both directions. Linking to note 900 with the flag on stores 900 and sets
    // NOTA_ENTRADA to 1; a null note clears the key and sets the flag to 0. With atualizaFlag
    // false the flag keeps its value either way. A bulletin whose OPERACAO is 'R' matches no row
    // and stays as it is, without an error.
    db::Query q(DataBaseName());
    q.sql().setText(QStringLiteral(
        "UPDATE /*PRG #1754*/ ZELTA_VEN.BOLETIM_OCORRENCIA_DEV SET SEQUENCIAL_NOTA_ENTRADA = :NOTA, "
        "NOTA_ENTRADA = CASE WHEN :ATUALIZA = 1 THEN (CASE WHEN :NOTA IS NULL THEN 0 ELSE 1 END) ELSE NOTA_ENTRADA END "
        "WHERE ID_BOLETIM_OCORRENCIA_DEV = :BOLETIM AND NVL(OPERACAO, ' ') <> 'R'"));
    // The statement names :NOTA twice, for the key and for the flag; this single binding has to
    // serve both places.
    q.paramByName(QStringLiteral("NOTA")).setValue(nota);
    q.paramByName(QStringLiteral("ATUALIZA")).setValue(atualizaFlag ? 1 : 0);
    q.paramByName(QStringLiteral("BOLETIM")).setValue(boletim);
    q.execSql();
}

// Exception texts are read as UTF-8 so that their accents survive in the message box.
QString textoErro(const std::exception& e) { return QString::fromUtf8(e.what()); }

} // namespace

// Creates the grid and its menu and connects controls that must already exist: GroupBox6 with a
// box layout, both speed buttons, and the origin note's button and field. No bulletins are loaded
// here; the handlers do that through AbreBoletins.
void TF_Nota_Entrada_Detalhe::MontaBoletins() {
    DS_BO.setDataSet(&Q_BO);
    auto* grupo = static_cast<QBoxLayout*>(GroupBox6->layout());
    DBGrid10 = new ui::DataGrid(QStringLiteral("DBGrid10"), GroupBox6);
    DBGrid10->setReadOnly(true);
    DBGrid10->setDataSource(&DS_BO);
    // The tuples are spelled out because a loop over a bare braced list must deduce one element
    // type, which nested braces alone would not give.
    for (auto [campo, titulo, largura] :
         {std::tuple{"ID_BOLETIM_OCORRENCIA_DEV", "B.O.", 60}, std::tuple{"DATA", "Data", 80},
          std::tuple{"SEQUENCIAL_PEDIDO", "Pedido", 70}, std::tuple{"NOTA_SAIDA", "N.F.", 70},
          std::tuple{"TIPO_DEVOLUCAO", "Tipo Devolução", 100}})
        DBGrid10->addColumn(QStringLiteral("DBGrid10") + QString::fromLatin1(campo), QString::fromLatin1(campo),
                            QString::fromUtf8(titulo), largura);
    DBGrid10->setMaximumHeight(100);
    // Position 0 places the grid ahead of what the group's layout already holds, and the stretch
    // of 1 gives it the spare room.
    grupo->insertWidget(0, DBGrid10, 1);
    ui::bindClick(SpeedButton8, this, &TF_Nota_Entrada_Detalhe::SpeedButton8Click);
    ui::bindClick(SpeedButton9, this, &TF_Nota_Entrada_Detalhe::SpeedButton9Click);
    auto* menu = new ui::PopupMenu(QStringLiteral("PopupMenuBO"), this);
    ui::MenuItem* adiciona = menu->addItem(QStringLiteral("AdicionaBO"), QStringLiteral("Adiciona"), QKeySequence(Qt::Key_Insert));
    ui::MenuItem* modifica =
        menu->addItem(QStringLiteral("ModificaBO"), QStringLiteral("Modifica"), QKeySequence(Qt::ALT | Qt::Key_Return));
    modifica->setVisible(false);
    ui::MenuItem* exclui =
        menu->addItem(QStringLiteral("ExcluiBO"), QStringLiteral("Exclui"), QKeySequence(Qt::CTRL | Qt::Key_Delete));
    // Both menu items press the buttons, so the handlers' own checks hold for the shortcuts too.
    connect(adiciona, &QAction::triggered, this, [this] { ui::performClick(SpeedButton8); });
    connect(exclui, &QAction::triggered, this, [this] { ui::performClick(SpeedButton9); });
    ui::setPopupMenu(DBGrid10, menu);

    ui::bindClick(b_NF_Origem, this, &TF_Nota_Entrada_Detalhe::b_NF_OrigemClick);
    // F3 in the origin note's field works as a press of its search button, but only while that
    // button is enabled.
    ui::bindKeyDown(dbNFOrigem, this, [this](QObject*, int& tecla, Qt::KeyboardModifiers) {
        if (tecla == Qt::Key_F3 && b_NF_Origem->isEnabled()) ui::performClick(b_NF_Origem);
    });
}

// Passes the question on to the shared saving rules, so that this window and those rules use one
// definition of a card-paid bulletin.
bool TF_Nota_Entrada_Detalhe::verificaBoletimPedidoCartao(const QVariant& nota) {
    return notaentrada::PossuiBoletimPedidoCartao(nota);
}

// Fixes the financial rule at "R" while a linked bulletin comes from a card-paid order. It asks
// the database by the note's key, so it has to run after a bulletin is linked or unlinked, as both
// button handlers do.
void TF_Nota_Entrada_Detalhe::AplicaRegraBoletins() {
    // isVisibleTo asks whether the group would show if its tab were shown, so the rule also
    // applies while another tab is in front.
    if (!GRB_RegraFinanceira->isVisibleTo(TabSheetDados)) return;
    // Enabled first and locked again below if need be: once the last card-paid bulletin is
    // unlinked, the choice opens up again. The value "R" stays until someone changes it.
    cxDB_RegraFinanceira->setEnabled(true);
    if (!verificaBoletimPedidoCartao(campo("SEQUENCIAL_NOTA_ENTRADA").value())) return;
    db::Query& n = Cabecalho();
    // Written only when it differs, so a note that already has "R" is not put into editing for
    // nothing.
    if (campo("REGRA_FINANCEIRA_DEVOLUCAO").asString() != QLatin1String("R")) {
        if (!editando(n)) n.edit();
        campo("REGRA_FINANCEIRA_DEVOLUCAO").setValue(QStringLiteral("R"));
    }
    cxDB_RegraFinanceira->setEnabled(false);
}

// Adds a bulletin's value to the note's products value or takes it off. With a total of 500.00 and
// a bulletin of 120.00, adding gives 620.00 and removing gives 380.00; as the first bulletin it
// replaces the total, giving 120.00. The first one is recognised by an empty Q_BO, so the list
// must not be reloaded with the new bulletin before this runs. Imported notes keep their values.
void TF_Nota_Entrada_Detalhe::PreencherDados(bool Adiciona, const QVariant& BO) {
    if (campo("IMPORTADA").asInteger() != 0) return;
    db::Query valor(DataBaseName());
    valor.open(QString::fromUtf8(kSqlValorBoletim), {{QStringLiteral("BOLETIM"), BO}});
    // A bulletin without lines, or whose sum is null, counts as zero, so the arithmetic below
    // never meets a missing value.
    const core::Decimal doBoletim = valor.isEmpty() || valor.fieldByName("VALOR").isNull()
                                        ? core::Decimal()
                                        : valor.fieldByName("VALOR").asDecimal();
    db::Query& n = Cabecalho();
    if (!editando(n)) n.edit();
    // An empty total is taken as zero: adding 120.00 to it gives 120.00.
    const auto total = [this] {
        return campo("TOTAL_PRODUTOS").isNull() ? core::Decimal() : campo("TOTAL_PRODUTOS").asDecimal();
    };
    core::Decimal novo;
    if (!Adiciona) {
        novo = total() - doBoletim;
    } else if (Q_BO.active() && !Q_BO.isEmpty()) {
        novo = total() + doBoletim;
    } else {
        // The first bulletin names the customer and, when empty, the issue date.
        campo("CODIGO_CLIENTE").setValue(valor.isEmpty() ? QVariant() : valor.fieldByName("CODIGO_CLIENTE").value());
        // Setting the field by code moves no focus, so the exit handler is called by hand for the
        // new customer.
        DBEdit1Exit(SpeedButton8);
        // The date comes from the server's clock and not from the workstation's; the empty time
        // makes it midnight. A date already entered is kept.
        if (campo("DATA_EMISSAO").isNull()) campo("DATA_EMISSAO").setValue(QDateTime(DataHoraServidor().date(), QTime()));
        novo = doBoletim;
    }
    campo("TOTAL_PRODUTOS").setAsDecimal(novo);
    campo("VALOR_TOTAL").setAsDecimal(novo);
}

// Returns quietly when the bulletin is free. When it belongs to a note whose situation is neither
// 'C' nor 'R', it names that note and throws, so the caller stops there; a note without a
// situation is treated as 'A' and therefore blocks too.
void TF_Nota_Entrada_Detalhe::PesquisaBO(const QVariant& BO) {
    db::Query q(DataBaseName());
    q.open(QStringLiteral("SELECT /*PRG #1754*/ N.NUMERO_NOTA FROM ZELTA_VEN.BOLETIM_OCORRENCIA_DEV B "
                          "JOIN ZELTA_MAT.NOTA_ENTRADA N ON N.SEQUENCIAL_NOTA_ENTRADA = B.SEQUENCIAL_NOTA_ENTRADA "
                          "WHERE B.ID_BOLETIM_OCORRENCIA_DEV = :BOLETIM AND NVL(B.OPERACAO, ' ') <> 'R' "
                          "AND NVL(N.SITUACAO, 'A') NOT IN ('C', 'R')"),
           {{QStringLiteral("BOLETIM"), BO}});
    if (q.isEmpty()) return;
    ui::Dialogs::messageDlg(QStringLiteral("Este B.O. já está cadastrado para a Nota Fiscal de Nº ") +
                                q.fieldByName("NUMERO_NOTA").asString() +
                                QStringLiteral(". Verifique esta Nota Fiscal ou selecione um novo B.O. !"),
                            ui::mtWarning, ui::mbOK);
    // The clerk has already read the reason, so the exception serves only to end the action.
    throw Abort();
}

// Links a chosen bulletin: search, check that it has items, bring its value into the note, save
// the note if this is its first bulletin, then write the link. The link comes last, so a failed
// save leaves no bulletin pointing at a note that was not stored.
void TF_Nota_Entrada_Detalhe::SpeedButton8Click(QObject*) {
    if (!SpeedButton8->isEnabled()) return;
    if (!F_PesquisaGlobal5) F_PesquisaGlobal5 = new TF_PesquisaGlobal5(nullptr);
    // The field is looked up with findField because the header query may lack it. A null is bound
    // then, the branch condition matches nothing, and only the customer's own bulletins are
    // offered.
    const db::Field* cgc = Cabecalho().findField(QStringLiteral("CGC_CLIENTE"));
    const QVariant BO = F_PesquisaGlobal5->Open(QString::fromUtf8(kSqlBoletinsDisponiveis),
                                                {{QStringLiteral("EMPRESA"), campo("CODIGO_EMPRESA").value()},
                                                 {QStringLiteral("CLIENTE"), campo("CODIGO_CLIENTE").value()},
                                                 {QStringLiteral("CGC_CLIENTE"), cgc ? cgc->value() : QVariant()}},
                                                1, 1, 1, pgWordSearch, QString());
    // Whatever happens, the note's values are brought up to date at the end.
    const auto fim = [this] {
        AtualizaValorNota();
        Valor_Total();
        PesoNota();
        AplicaRegraBoletins();
    };
    if (BO.isNull()) {
        fim();
        return;
    }
    // If DBEdit7 has the focus it loses it here, so whatever leaving it triggers happens before
    // PreencherDados changes the header and not after.
    if (DBEdit7->hasFocus()) DBEdit29->setFocus();
    // The query selects the constant 1, so a null result can only mean that no item row was found.
    const bool temItens = !db::Query::scalar(QStringLiteral("SELECT /*PRG #1754*/ 1 FROM ZELTA_VEN.BOLETIM_OCORRENCIA_DEV B "
                                                            "JOIN ZELTA_VEN.BOLETIM_OCORRENCIA_DEV_ITEM I ON "
                                                            "I.ID_BOLETIM_OCORRENCIA_DEV = B.ID_BOLETIM_OCORRENCIA_DEV "
                                                            "WHERE B.ID_BOLETIM_OCORRENCIA_DEV = :BOLETIM AND "
                                                            "NVL(B.OPERACAO, ' ') <> 'R'"),
                                             {{QStringLiteral("BOLETIM"), BO}}, QVariant(), DataBaseName())
                               .isNull();
    if (!temItens) {
        ui::Dialogs::messageDlg(
            QStringLiteral("Não foram encontrados itens para este B.O. selecionado ! Favor verificar este B.O. "),
            ui::mtWarning, ui::mbOK);
        fim();
        return;
    }
    const db::Field& produtos = campo("TOTAL_PRODUTOS");
    // Copies taken before PreencherDados overwrites both totals; the catch below puts them back.
    const QVariant produtosAntes = produtos.value(), totalAntes = campo("VALOR_TOTAL").value();
    // Decided before the save and the reload, on the same test PreencherDados makes for itself, so
    // both agree on whether this is the first bulletin.
    const bool primeiro = !Q_BO.active() || Q_BO.isEmpty();
    db::Query& n = Cabecalho();
    try {
        // The first bulletin saves the note before it is linked.
        PreencherDados(true, BO);
        // The bulletin will store the note's key, so the note must be in the database first;
        // edit() then reopens the header for the clerk. With later bulletins the note is already
        // stored, and the raised total waits in the open header for the next save.
        if (primeiro) {
            if (!editando(n)) n.edit();
            Grava();
            n.edit();
        }
        vinculaBoletim(BO, campo("SEQUENCIAL_NOTA_ENTRADA").value(), v_atualiza_boletim);
    } catch (const std::exception& e) {
        // The bulletin stays free and the note keeps its values; its next save stores them.
        try {
            vinculaBoletim(BO, QVariant(), v_atualiza_boletim);
        } catch (const std::exception&) {
            // The clerk is told of the first failure below.
        }
        // The failure may have come before or after the save, so the header may or may not still
        // be in editing when its totals are put back.
        if (!editando(n)) n.edit();
        campo("TOTAL_PRODUTOS").setValue(produtosAntes);
        campo("VALOR_TOTAL").setValue(totalAntes);
        AbreBoletins();
        ui::Dialogs::messageDlg(QStringLiteral("Problemas ao adicionar o B.O.! ") + textoErro(e), ui::mtError, ui::mbOK);
        fim();
        return;
    }
    // From here on Q_BO holds the new bulletin, so the next one is added to the total instead of
    // replacing it.
    AbreBoletins();
    fim();
}

// Unlinks the selected bulletin and takes its value off the note. Unlike the add button it does
// not save the header: the bulletin is freed in the database at once, while the lower total waits
// in the open header for the note's next save.
void TF_Nota_Entrada_Detalhe::SpeedButton9Click(QObject*) {
    if (!SpeedButton9->isEnabled() || !Q_BO.active() || Q_BO.isEmpty()) return;
    if (ui::Dialogs::messageDlg(QStringLiteral("Deseja excluir o registro selecionado?"), ui::mtConfirmation,
                                ui::mbYesNo) == ui::mrYes) {
        // Copied out of the row at the start, since both the subtraction and the relinking after a
        // failure need it.
        const QVariant BO = Q_BO.fieldByName("ID_BOLETIM_OCORRENCIA_DEV").value();
        try {
            vinculaBoletim(BO, QVariant(), v_atualiza_boletim);
            PreencherDados(false, BO);
        } catch (const std::exception& e) {
            // Puts the link back when the subtraction fails. This call has no try of its own, so
            // an error here goes on to the caller and the message below is not shown.
            vinculaBoletim(BO, campo("SEQUENCIAL_NOTA_ENTRADA").value(), v_atualiza_boletim);
            ui::Dialogs::messageDlg(QStringLiteral("Problemas ao excluir o B.O.! ") + textoErro(e), ui::mtError, ui::mbOK);
        }
    }
    // Runs even when the clerk answers no, which merely refreshes the list. After a removal,
    // AplicaRegraBoletins may find no card-paid bulletin left and leaves the financial rule open
    // to choice.
    AbreBoletins();
    AplicaRegraBoletins();
}

// Searches the company's notes for the origin note and copies its number, series and party into
// the header. The window's mode decides which party leads: in supplier mode the supplier's code
// and name come first and the customer's fill in when they are missing; in customer mode it is the
// other way round.
void TF_Nota_Entrada_Detalhe::b_NF_OrigemClick(QObject*) {
    if (dbNFOrigem->isVisible() && dbNFOrigem->isEnabled()) dbNFOrigem->setFocus();
    const bool fornecedor = modoFornecedor();
    QString sql = fornecedor
                      ? QStringLiteral("SELECT /*PRG #1754*/ N.NUMERO_NOTA \"N° NF\", N.SERIE \"Série\", "
                                       "NVL(N.CODIGO_FORNECEDOR, N.CODIGO_CLIENTE) \"Fornecedor\", "
                                       "NVL(F.RAZAO_SOCIAL, C.RAZAO_SOCIAL) \"Razão Social\", "
                                       "N.SEQUENCIAL_NOTA_ENTRADA \"Chave NF\", NVL(F.CGC, C.CGC) \"CGC\"")
                      : QStringLiteral("SELECT /*PRG #1754*/ N.NUMERO_NOTA \"N° NF\", N.SERIE \"Série\", "
                                       "NVL(N.CODIGO_CLIENTE, N.CODIGO_FORNECEDOR) \"Cliente\", "
                                       "NVL(C.RAZAO_SOCIAL, F.RAZAO_SOCIAL) \"Razão Social\", "
                                       "N.SEQUENCIAL_NOTA_ENTRADA \"Chave NF\"");
    // The parties are joined with LEFT JOIN so that a note with only a supplier, or only a
    // customer, still appears.
    sql += QStringLiteral(" FROM ZELTA_MAT.NOTA_ENTRADA N "
                          "LEFT JOIN ZELTA_MAT.CATEGORIA_NOTA_ENTRADA T ON T.CODIGO_CATEGORIA = N.SEQUENCIAL_CATEGORIA_ENTRADA "
                          "LEFT JOIN ZELTA_MAT.FORNECEDOR F ON F.CODIGO_FORNECEDOR = N.CODIGO_FORNECEDOR "
                          "LEFT JOIN ZELTA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = N.CODIGO_CLIENTE "
                          "WHERE N.CODIGO_EMPRESA = :EMPRESA");
    // The bindings grow together with the text: :CONTRAPARTE is bound below only in the branch
    // that adds it to the statement.
    QList<std::pair<QString, QVariant>> binds{{QStringLiteral("EMPRESA"), campo("CODIGO_EMPRESA").value()}};
    const QVariant contraparte = campo(fornecedor ? "CODIGO_FORNECEDOR" : "CODIGO_CLIENTE").value();
    // With no party in the header, or a code made only of spaces, the filter is left out and the
    // notes of all parties of the company are offered.
    if (!contraparte.isNull() && contraparte.toString().trimmed() != QString()) {
        sql += fornecedor ? QStringLiteral(" AND NVL(N.CODIGO_FORNECEDOR, N.CODIGO_CLIENTE) = :CONTRAPARTE")
                          : QStringLiteral(" AND NVL(N.CODIGO_CLIENTE, N.CODIGO_FORNECEDOR) = :CONTRAPARTE");
        binds.append({QStringLiteral("CONTRAPARTE"), contraparte});
    }
    if (!F_PesquisaGlobal5) F_PesquisaGlobal5 = new TF_PesquisaGlobal5(nullptr);
    // The result is used below as the note's key. Both column lists keep "Chave NF" in fifth
    // place, so one call serves the two modes; move it in one list and the call must change as
    // well.
    const QVariant chave = F_PesquisaGlobal5->Open(sql, binds, 5, 1, 1, pgWordSearch, QString());
    if (chave.isNull()) return;
    // The search hands back just the key, so the fields to copy are read from the note itself.
    db::Query origem(DataBaseName());
    origem.open(QStringLiteral("SELECT /*PRG #1754*/ NUMERO_NOTA, SERIE, CODIGO_FORNECEDOR, CODIGO_CLIENTE "
                               "FROM ZELTA_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = :CHAVE"),
                {{QStringLiteral("CHAVE"), chave}});
    if (origem.isEmpty()) return;
    db::Query& n = Cabecalho();
    if (!editando(n)) n.edit();
    campo("NOTA_COMPLEMENTO").setValue(origem.fieldByName("NUMERO_NOTA").value());
    campo("SERIE_COMPLEMENTO").setValue(origem.fieldByName("SERIE").value());
    if (fornecedor) {
        const db::Field& codigo = origem.fieldByName("CODIGO_FORNECEDOR");
        // Follows the search's own NVL: an origin note without a supplier but with customer 310
        // puts 310 here, the same code the list showed for it.
        campo("CODIGO_FORNECEDOR").setValue(codigo.isNull() ? origem.fieldByName("CODIGO_CLIENTE").value() : codigo.value());
    } else {
        campo("CODIGO_CLIENTE").setValue(origem.fieldByName("CODIGO_CLIENTE").value());
    }
    // The party was set by code, so the exit handler is run by hand, as PreencherDados does for
    // the first bulletin.
    DBEdit1Exit(b_NF_Origem);
}

} // namespace zelta
