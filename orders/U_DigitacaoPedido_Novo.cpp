// The order browser's row events other than the save rules: the defaults and
// the number of a new order with its reminders, the delivery-date limit after
// a post, the reserved invoice number and the small edit/delete/cancel events.
#include "orders/U_DigitacaoPedido.h"
#include "platform/db/MarkRows.h"
#include "orders/U_DigitacaoPedidoDetalhe.h"

#include "frame/U_ZELTA.h"
#include "platform/core/Exception.h"
#include "platform/ui/Dialogs.h"

#include <QDate>
#include <QPalette>
#include <QScopeGuard>

namespace zelta {

namespace {

// Literals in the source are UTF-8, so accented messages must pass through here;
// QString::fromLatin1 would turn each accented letter into two wrong characters.
QString u(const char* texto) { return QString::fromUtf8(texto); }

db::Field& campo(db::DataSet& d, const char* nome) { return d.fieldByName(nome); }

// Orders of the selected company that the current user represents, still
// typed or approved, outside loads; `condicao` narrows them further.
QString pedidosDoUsuario(const char* condicao) {
    // USER is the database session's user, so the rows depend on who is connected, and a user
    // without a matching FUNCIONARIO and REPRESENTANTE row gets none. The text in condicao is
    // joined straight into the statement: it must begin with AND and be plain ASCII. Callers must
    // bind EMPRESA. The ordering matters, because verificaPedidoPedentes reads only the first row.
    // DATA_BASE is the delivery date, or the issue date when there is none.
    return QStringLiteral("SELECT P.SEQUENCIAL_PEDIDO, P.CODIGO_REPRESENTANTE, NVL(P.DATA_ENTREGA, P.DATA_EMISSAO) DATA_BASE "
                          "  FROM ZELTA_VEN.PEDIDO P, ZELTA_VEN.REPRESENTANTE R, ZELTA_RH.FUNCIONARIO F "
                          " WHERE P.CODIGO_EMPRESA = :EMPRESA AND P.SITUACAO IN ('E', 'A') "
                          "   AND P.SEQUENCIAL_ROMANEIO IS NULL "
                          "   AND R.CODIGO_REPRESENTANTE = P.CODIGO_REPRESENTANTE "
                          "   AND F.USERNAME = USER AND F.ID_ENTIDADE = R.ID_ENTIDADE ") +
           QString::fromLatin1(condicao) + QStringLiteral(" ORDER BY P.SEQUENCIAL_PEDIDO");
}

} // namespace

// The detail window is a global that may not exist, so both it and the edit are tested before use.
void TF_DigitacaoPedido::MainTableNewRecord(db::DataSet&) {
    if (F_DigitacaoPedidoDetalhe && F_DigitacaoPedidoDetalhe->DBEdit1) F_DigitacaoPedidoDetalhe->DBEdit1->setEnabled(true);
}

// Fills the row already in insert state, from the number through the fixed defaults to the values
// that depend on the browser's mode, and ends with the two reminders. The number comes first
// because the numbering log further down stores it. Nothing is posted here: the values stay in the
// row until the user saves or cancels.
void TF_DigitacaoPedido::MainTableAfterInsert(db::DataSet& d) {
    if (F_DigitacaoPedidoDetalhe) F_DigitacaoPedidoDetalhe->IndicePrecoLembrado = 0;
    Log.clear();

    const double empresa = EmpresaSelecionada();
    // A company may have its own sequence named in SQ_PEDIDO. A missing row, a null and a blank
    // name all end as an empty string after trimming, and then the shared sequence is used.
    const QString sequence =
        db::Query::scalar(QStringLiteral("SELECT SQ_PEDIDO FROM ZELTA_VEN.PARAMETROS WHERE CODIGO_EMPRESA = :EMPRESA"),
                          {{QStringLiteral("EMPRESA"), empresa}}, QVariant(), DataBaseName())
            .toString()
            .trimmed();
    const double sequencial = ProximoValorSequence(sequence.isEmpty() ? QStringLiteral("Zelta_Ven.SQ_Pedido") : sequence);
    campo(d, "SEQUENCIAL_PEDIDO").setValue(sequencial);
    // NUMERO_PEDIDO starts as the text of the same number. The qint64 step keeps it in plain
    // digits: 1234567 gives "1234567", where formatting the double directly would give
    // "1.23457e+06".
    campo(d, "NUMERO_PEDIDO").setValue(QString::number(qint64(sequencial)));
    vExibirQtdeNegociadaMixProduto = false;
    vQtdeNegociadaPorItem = false;

    campo(d, "CODIGO_EMPRESA").setValue(empresa);
    campo(d, "USUARIO_DIGITACAO").setValue(UsuarioAtual());
    campo(d, "SEQUENCIAL_REGIAO_VENDA").setValue(RegVenda().toDouble());

    const QString equipe = EqpVenda().trimmed();
    // The team is preset only when the list is filtered by team, and both an empty code and "0"
    // count as no team. Code, id and description are set together so that they describe the same
    // team.
    if (vFiltro_digitacao_pedido == u"E" && !equipe.isEmpty() && equipe != u"0") {
        campo(d, "CODIGO_EQUIPE_VENDA").setValue(equipe);
        campo(d, "ID_EQUIPE_VENDA")
            .setValue(BuscaValor(QStringLiteral("ZELTA_VEN.EQUIPE_VENDA"), QStringLiteral("ID_EQUIPE_VENDA"),
                                 QStringLiteral("CODIGO_EQUIPE_VENDA"), QString(), equipe));
        campo(d, "DESCRICAO_EQUIPE_VENDA").setValue(lbEquipeVendas->text());
    }

    // The clock is read once from the server, so the creation time, arrival date and issue date
    // agree even if midnight passes meanwhile or the workstation's clock is wrong.
    const QDateTime agora = DataHoraServidor();
    const QDate hoje = agora.date();
    campo(d, "MERCADO").setValue(QStringLiteral("I"));
    campo(d, "SITUACAO").setValue(QStringLiteral("A"));
    // A valid date with a null QTime gives midnight, so the field holds the bare day.
    campo(d, "DATA_CHEGADA").setValue(QDateTime(hoje, QTime()));
    campo(d, "DATA_CRIACAO").setValue(agora);
    // An order typed while the list shows a future period is issued on that period's first day.
    const QDate inicio = Data->date();
    campo(d, "DATA_EMISSAO").setValue(QDateTime(!inicio.isValid() || hoje >= inicio ? hoje : inicio, QTime()));

    campo(d, "ORDEM_CARREGAMENTO").setValue(0);
    campo(d, "REGIAO_VENDA").setValue(lbRegiaoVenda->text());
    campo(d, "TIPO_FRETE").setValue(QStringLiteral("C"));
    // These fields start at an explicit 0 rather than null, so sums and "= 1" tests on them behave
    // the same for a new order as for a saved one.
    for (const char* zero : {"DESCONTO_PROMOCIONAL", "DESCONTO_ESPECIAL", "DESCONTO_DUPLICATA", "PEDIDO_PLATAFORMA",
                             "VALOR_FRETE", "DISTRIBUICAO_REDE", "FECHADO", "COBRAR_FRETE_VENDA", "REENTREGA"})
        campo(d, zero).setValue(0);
    campo(d, "SITUACAO_PED").setValue(QStringLiteral("Incompleto"));
    campo(d, "CODIGO_MODALIDADE_FRETE")
        .setValue(db::Query::scalar(QStringLiteral("SELECT FRETE_PADRAO FROM ZELTA_VEN.PARAMETROS WHERE CODIGO_EMPRESA = :EMPRESA"),
                                    {{QStringLiteral("EMPRESA"), empresa}}, QVariant(), DataBaseName()));
    campo(d, "DESCRICAO_CARTAO_SITUACAO").setValue(u("Aguardando geração do link."));

    // In this mode the customer is preset only when its code is above 0, while ORIGEM becomes "R"
    // either way.
    if (origem == u"BO") {
        if (CODIGO_CLIENTE_REFATURAMENTO.toDouble() > 0)
            campo(d, "CODIGO_ENTIDADE_CLIENTE").setValue(CODIGO_CLIENTE_REFATURAMENTO);
        campo(d, "ORIGEM").setValue(QStringLiteral("R"));
    }

    // The numbering log is written at once: a new order cancelled later keeps its number taken.
    if (v_controla_numeracao_pedido.toInt() == 1) {
        db::Query ocorrencia(DataBaseName());
        ocorrencia.sql().setText(QStringLiteral(
            "INSERT INTO ZELTA_VEN.OCORRENCIA_PEDIDO (ID_OCORRENCIA_PEDIDO, SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, "
            "DATA_ULT_ALTERACAO, STATUS_PEDIDO, USUARIO_ULT_ALT_PEDIDO, STATUS_FATURAMENTO, DATA_PEDIDO) "
            "VALUES (ZELTA_VEN.SQ_OCORRENCIA_PEDIDO.NEXTVAL, :PEDIDO, :EMPRESA, SYSDATE, 0, USER, 0, SYSDATE)"));
        ocorrencia.paramByName(QStringLiteral("PEDIDO")).setValue(sequencial);
        ocorrencia.paramByName(QStringLiteral("EMPRESA")).setValue(empresa);
        ocorrencia.execSql();
    }

    // The reminders come last because they open message boxes; by then the row has its defaults.
    // They only inform, and neither changes the order being typed.
    verificaPedidoPedentes();
    verificaPedidoEntregaFutura();
}

void TF_DigitacaoPedido::verificaPedidoPedentes() {
    const double empresa = EmpresaSelecionada();
    // Both a missing parameter row (the default 0) and a null column (NVL) leave the reminder off;
    // only 1 turns it on.
    const QVariant emitir = db::Query::scalar(
        QStringLiteral("SELECT NVL(EMITIR_ALERTA_PEDIDO_PENDENTE, 0) FROM ZELTA_VEN.PARAMETROS WHERE CODIGO_EMPRESA = :EMPRESA"),
        {{QStringLiteral("EMPRESA"), empresa}}, 0, DataBaseName());
    if (emitir.toInt() != 1) return;
    db::Query pendentes(DataBaseName());
    // TRUNC(SYSDATE) is today at midnight, so an order issued yesterday at any hour is pending,
    // while one issued today is not.
    pendentes.sql().setText(pedidosDoUsuario("AND P.DATA_EMISSAO < TRUNC(SYSDATE)"));
    pendentes.open({{QStringLiteral("EMPRESA"), empresa}});
    if (pendentes.isEmpty()) return;
    const bool cancela = db::Query::scalar(QStringLiteral("SELECT NVL(CANCELAR_AUT_PEDIDOS, 0) FROM ZELTA_VEN.PARAMETROS "
                                                          " WHERE CODIGO_EMPRESA = :EMPRESA"),
                                           {{QStringLiteral("EMPRESA"), empresa}}, 0, DataBaseName())
                             .toInt() == 1;
    QString texto = u("Atenção! Existem pedidos pendentes digitados em dias anteriores, verifique para atualizar as infromações.");
    // The nested NVL passes over nulls, not zeros: an exception row holding 0 days wins over a
    // company setting of 5. With neither set, the result is 0 days.
    if (cancela) {
        // The agent's own exception first, then the company's days.
        const QVariant dias = db::Query::scalar(
            QStringLiteral("SELECT NVL((SELECT E.DIAS_CANCELAMENTO FROM ZELTA_VEN.PARAMETROS_EXCECAO_AGENTE_CAN E "
                           "             WHERE E.CODIGO_EMPRESA = :EMPRESA AND E.CODIGO_REPRESENTANTE = :REPRESENTANTE), "
                           "           NVL((SELECT P.DIAS_CANCELAMENTO_PEDIDO FROM ZELTA_VEN.PARAMETROS P "
                           "                 WHERE P.CODIGO_EMPRESA = :EMPRESA), 0)) FROM DUAL"),
            {{QStringLiteral("EMPRESA"), empresa},
             {QStringLiteral("REPRESENTANTE"), pendentes.fieldByName("CODIGO_REPRESENTANTE").value()}},
            0, DataBaseName());
        // The countdown is for the first row alone, the pending order with the lowest number,
        // although the message speaks of all. With a base on the 1st and 5 days, the limit is the
        // 6th: on the 4th the text says 2 days, and from the 6th on it says 0, since max() cuts
        // off negative counts.
        const QDate base = pendentes.fieldByName("DATA_BASE").asDateTime().date();
        const qint64 restantes = std::max<qint64>(0, DataHoraServidor().date().daysTo(base.addDays(dias.toInt())));
        texto += u(" Não havendo atualizações o pedido será cancelado em ") + QString::number(restantes) + u(" dias!");
    }
    ui::Dialogs::messageDlg(texto, ui::mtWarning, ui::mbOK);
}

void TF_DigitacaoPedido::verificaPedidoEntregaFutura() {
    const double empresa = EmpresaSelecionada();
    if (db::Query::scalar(QStringLiteral("SELECT NVL(EMITIR_ALERT_PEDIDO_DT_FUTURA, 0) FROM ZELTA_VEN.PARAMETROS "
                                         " WHERE CODIGO_EMPRESA = :EMPRESA"),
                          {{QStringLiteral("EMPRESA"), empresa}}, 0, DataBaseName())
            .toInt() != 1)
        return;
    db::Query futuros(DataBaseName());
    // An order without a delivery date never matches, because a comparison with null is not true
    // in SQL. Delivery at midnight today does not count as future either.
    futuros.sql().setText(
        pedidosDoUsuario("AND TRUNC(P.DATA_CRIACAO) < TRUNC(SYSDATE) AND P.DATA_ENTREGA > TRUNC(SYSDATE)"));
    futuros.open({{QStringLiteral("EMPRESA"), empresa}});
    if (futuros.isEmpty()) return;
    ui::Dialogs::messageDlg(u("Atenção! Existem pedidos digitados em dias anteriores com data entrega futura, verifique os "
                              "pedidos para evitar futuros problemas!"),
                            ui::mtWarning, ui::mbOK);
}

// Keeps at most one reservation per order by deleting the order's row and inserting it again, so
// saving twice does not duplicate it and a changed number replaces the old one. It reads the
// current row of MainTable, which must be on the order concerned.
void TF_DigitacaoPedido::geraRegistroNumeroReservado() {
    const QVariant pedido = MainTable.fieldByName("SEQUENCIAL_PEDIDO").value();
    db::Query exec(DataBaseName());
    exec.sql().setText(QStringLiteral("DELETE FROM ZELTA_MAT.INUTILIZACAO_NFE WHERE SEQUENCIAL_PEDIDO = :PEDIDO"));
    exec.paramByName(QStringLiteral("PEDIDO")).setValue(pedido);
    exec.execSql();
    const QVariant numero = MainTable.fieldByName("NUMERO_RESERVADO_NOTA").value();
    // A null or 0 number means nothing is reserved any more; the delete above has already released
    // the earlier one, so there is nothing left to insert.
    if (numero.isNull() || numero.toDouble() == 0) return;
    const QVariant serie = MainTable.fieldByName("SERIE_RESERVADO_NOTA").value();
    // The NVL to -1 matters: rows that belong to no order have a null SEQUENCIAL_PEDIDO, and a
    // plain <> against null would pass over them, hiding numbers taken outside any order.
    const QVariant motivo = db::Query::scalar(
        QStringLiteral("SELECT MOTIVO FROM ZELTA_MAT.INUTILIZACAO_NFE WHERE SERIE = :SERIE AND NUMERO_INICIAL = :NUMERO "
                       "   AND NVL(SEQUENCIAL_PEDIDO, -1) <> :PEDIDO"),
        {{QStringLiteral("SERIE"), serie}, {QStringLiteral("NUMERO"), numero}, {QStringLiteral("PEDIDO"), pedido}}, QVariant(),
        DataBaseName());
    if (motivo.isValid() && !motivo.isNull()) {
        ui::Dialogs::messageDlg(u("Numeração de Nota Fiscal Reservada não permitida! ") + motivo.toString() + u("! Verifique!"),
                                ui::mtWarning, ui::mbOK);
        // The user has just read the reason, so Abort only stops the work: the insert below is not
        // reached, nor is whatever the caller would do next.
        throw Abort();
    }
    // The table stores ranges, and a reservation is a range of one: number 1500 is written as 1500
    // to 1500.
    exec.sql().setText(QStringLiteral(
        "INSERT INTO ZELTA_MAT.INUTILIZACAO_NFE (ID_INUTILIZACAO_NFE, SERIE, NUMERO_INICIAL, NUMERO_FINAL, MOTIVO, "
        "USUARIO_CRIACAO, DATA_CRIACAO, CODIGO_EMPRESA, SEQUENCIAL_PEDIDO) "
        "VALUES (ZELTA_MAT.SQ_INUTILIZACAO_NFE.NEXTVAL, :SERIE, :NUMERO, :NUMERO, :MOTIVO, USER, SYSDATE, :EMPRESA, :PEDIDO)"));
    exec.paramByName(QStringLiteral("SERIE")).setValue(serie);
    exec.paramByName(QStringLiteral("NUMERO")).setValue(numero);
    exec.paramByName(QStringLiteral("MOTIVO"))
        .setValue(u("Numeração Reservada para o Pedido ") + QString::number(qint64(pedido.toDouble())));
    exec.paramByName(QStringLiteral("EMPRESA")).setValue(MainTable.fieldByName("CODIGO_EMPRESA").value());
    exec.paramByName(QStringLiteral("PEDIDO")).setValue(pedido);
    exec.execSql();
}

// A post has two meanings here. With vSelecao set it only ticks a row in the list and ends early;
// otherwise it is a real save, which locks the price table and then either checks the delivery
// date or moves the focus.
void TF_DigitacaoPedido::MainTableAfterPost(db::DataSet& d) {
    // The guard clears the flag on every way out, including the Abort below. If it stayed set, the
    // next real save would be taken for a tick and skip the base class and the date check.
    const auto limpaSelecao = qScopeGuard([this] { vSelecao = false; });
    // The pending changes are marked as written only if selecaoPendenteAntes_ is false and no rows
    // are being marked in bulk; otherwise they stay in the cache.
    if (vSelecao) {
        // A tick is no change of the order: nothing of it is written later.
        if (!selecaoPendenteAntes_ && !db::markingRows(d)) MainTable.commitUpdates();
        return;
    }
    TF_EntryGrid5::MainTableAfterPost(d);
    view_PedidoFocusedRecordChanged();
    TF_DigitacaoPedidoDetalhe* janela = F_DigitacaoPedidoDetalhe;
    // Once saved, the order keeps its price table.
    if (janela) {
        janela->DBEdit5->setEnabled(false);
        // Only the Base colour is replaced, by the button colour, so the locked field looks
        // disabled while the rest of its palette is kept.
        QPalette p = janela->DBEdit5->palette();
        p.setColor(QPalette::Base, p.color(QPalette::Button));
        janela->DBEdit5->setPalette(p);
        janela->B_TabelaPreco->setEnabled(false);
    }
    // Without a delivery date there is nothing to check, and the focus is not moved either.
    if (campo(d, "DATA_ENTREGA").isNull()) return;
    if (janela && janela->CheckBox1->isChecked()) {
        const double empresa = campo(d, "CODIGO_EMPRESA").asFloat();
        db::Query parametros(DataBaseName());
        parametros.open(QStringLiteral("SELECT NVL(DIAS_MAXIMO_ENTREGA, 0) DIAS, NVL(TIPO_DIAS_MAXIMO_ENTREGA, 'C') TIPO "
                                       "  FROM ZELTA_VEN.PARAMETROS WHERE CODIGO_EMPRESA = :EMPRESA"),
                        {{QStringLiteral("EMPRESA"), empresa}});
        // A company without a parameter row gets 0 calendar days, which accepts only delivery on
        // the issue date itself.
        const int dias = parametros.isEmpty() ? 0 : int(parametros.fieldByName("DIAS").asInteger());
        const bool uteis = !parametros.isEmpty() && parametros.fieldByName("TIPO").asString() == u"U";
        const QDate emissao = campo(d, "DATA_EMISSAO").asDateTime().date();
        const QDate entrega = campo(d, "DATA_ENTREGA").asDateTime().date();
        // The limit day itself is allowed. Issued on the 10th with 5 calendar days, the limit is
        // the 15th: delivery on the 15th passes, the 16th is refused, and so is the 9th, being
        // before the issue date.
        const QDate limite = uteis ? SomaDiasUteis(dias, emissao) : emissao.addDays(dias);
        if (entrega > limite || emissao > entrega) {
            ui::Dialogs::messageDlg(u("Data de Entrega ultrapassou o limite permitido de ") + QString::number(dias) + u(" dias") +
                                        (uteis ? u(" úteis") : QString()) +
                                        u("! Verificar o Parametro \"Dias Máximo Entrega\" nos cadastro de Parametro Comercial!"),
                                    ui::mtError, ui::mbOK);
            throw Abort();
        }
        return;
    }
    if (!janela) return;
    // The list is in order of preference and the first visible, enabled control wins. Hidden or
    // disabled ones are skipped because they could not take the focus.
    for (QWidget* alvo : std::initializer_list<QWidget*>{janela->DBEdit1, janela->dbEquipeVenda, janela->Panel_AgenteCliente,
                                                          janela->PageControl1})
        if (alvo && alvo->isVisible() && alvo->isEnabled()) {
            alvo->setFocus();
            break;
        }
}

// Moves one calendar day at a time and lets the database function push each result to a due day,
// so the function's own calendar decides what is a working day. If it moves weekends to Monday, 2
// days from a Friday go Saturday to Monday, then Tuesday. Zero or negative dias returns the date
// unchanged, and each day costs one query.
QDate TF_DigitacaoPedido::SomaDiasUteis(int dias, const QDate& data) {
    QDate d = data;
    const QVariant empresa = MainTable.fieldByName("CODIGO_EMPRESA").value();
    for (int i = 0; i < dias; ++i)
        d = db::Query::scalar(QStringLiteral("SELECT ZELTA_FIN.PKG_FINANCEIRO.VENCIMENTO_PRORROGADO(:EMPRESA, :DATA) FROM DUAL"),
                              {{QStringLiteral("EMPRESA"), empresa}, {QStringLiteral("DATA"), QDateTime(d.addDays(1), QTime())}},
                              QVariant(), DataBaseName())
                .toDateTime()
                .date();
    return d;
}

// An ordinary edit must not inherit a tick's flag. Code that ticks a row therefore has to set
// vSelecao after the edit has begun, or it is cleared here.
void TF_DigitacaoPedido::MainTableBeforeEdit(db::DataSet&) { vSelecao = false; }

// The reservation goes first, while the order is still the current row and its key can be read;
// after the delete the dataset stands on another row. The statement runs directly on the database,
// not through MainTable's pending changes.
void TF_DigitacaoPedido::MainTableBeforeDelete(db::DataSet& d) {
    db::Query exec(DataBaseName());
    exec.sql().setText(QStringLiteral("DELETE FROM ZELTA_MAT.INUTILIZACAO_NFE WHERE SEQUENCIAL_PEDIDO = :PEDIDO"));
    exec.paramByName(QStringLiteral("PEDIDO")).setValue(campo(d, "SEQUENCIAL_PEDIDO").value());
    exec.execSql();
}

// The remarks have a change cache of their own, which cancelling the order's row does not touch.
// Left alone, the remarks of a cancelled order could be written with a later save.
void TF_DigitacaoPedido::MainTableAfterCancel(db::DataSet&) {
    if (Q_Observacoes.active()) Q_Observacoes.cancelUpdates();
}

} // namespace zelta
