// The operations of the load assembly window on the database: create or
// pick the load, add, remove, reorder and send. Each is one unit of work.
#include "orders/U_Adiciona_Pedido_Romaneio.h"

#include "frame/C_PesquisaGlobal5.h"
#include "frame/ConsultaClienteSefazRomaneio.h"
#include "frame/U_ZELTA.h"
#include "orders/U_Adiciona_Pedido_Romaneio_p.h"
#include "orders/U_DigitacaoPedido.h"
#include "orders/U_DigitacaoPedidoSelecionaRomaneio.h"
#include "platform/core/Exception.h"
#include "platform/db/Transaction.h"
#include "platform/ui/Application.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ToolBar.h"

#include <QScopeGuard>

namespace zelta {

using namespace romaneio;

namespace {

// Shared by adding and removing: both b_AdicionaClick and RemovePedidos stop with this text when
// no row is selected.
const QString kSelecione =
    QStringLiteral("Selecione o(s) pedido(s) mantendo a tecla CTRL pressionada e clicando na linha desejada !");
// Raised where a marchant order would share a load: EscolheRomaneio for a picked load that already
// holds one, and RegraMarchant for several marchant orders with no other kind among them.
const QString kMarchantUm =
    QStringLiteral(" É necessário criar um Romaneio para cada Pedido de Representante do tipo Marchant ! ");

// Ends the whole operation: once the message is closed, Abort unwinds through the callers, so code
// after a call needs no else. In AdicionaPedidos that unwinding also triggers the undo guard.
[[noreturn]] void erro(const QString& texto) {
    ui::Dialogs::messageDlg(texto, ui::mtError, ui::mbOK);
    throw Abort();
}

// Unlike erro this returns, so the caller decides whether the operation goes on with fewer orders
// or throws Abort itself.
void informa(const QString& texto) { ui::Dialogs::messageDlg(texto, ui::mtInformation, ui::mbOK); }

// Ids travel as double. Format 'f' with no decimals keeps them out of exponent form: 12345678
// gives "12345678", where the default format would give "1.23457e+07".
QString numeroTexto(double v) { return QString::number(v, 'f', 0); }

} // namespace

// Turns the selection, or the whole pending list, into row positions with the marchant mark.
// Selected rows come in the order of the bookmarks, not of the grid, and a bookmark that matches
// no row drops out. The positions hold only until Q_Pedidos is reopened.
QList<TF_AdicionaPedidoRomaneio::Linha> TF_AdicionaPedidoRomaneio::LinhasPendentes(bool selecionadas) {
    QList<int> linhas;
    if (selecionadas) {
        for (const db::Bookmark& b : DBGrid1->selectedBookmarks())
            for (int i = 0; i < Q_Pedidos.rowCount(); ++i)
                if (Q_Pedidos.bookmarkAt(i) == b) linhas << i;
    } else {
        for (int i = 0; i < Q_Pedidos.rowCount(); ++i) linhas << i;
    }
    QList<Linha> lista;
    for (int i : linhas)
        lista << Q_Pedidos.atRow(i, [this, i] {
            // Both conditions are needed for the mark: COMPOSICAO "R" with QTDE_MARCHANT 0 is an
            // ordinary order, and so is any other COMPOSICAO whatever its quantity.
            return Linha{Q_Pedidos.fieldByName("SEQUENCIAL_PEDIDO").asFloat(), i,
                         Q_Pedidos.fieldByName("COMPOSICAO").asString() == u"R" &&
                             Q_Pedidos.fieldByName("QTDE_MARCHANT").asInteger() > 0};
        });
    return lista;
}

QVariant TF_AdicionaPedidoRomaneio::BuscaObjetoCustoPedido(double pedido) {
    return db::Query::scalar(QString::fromUtf8(kSqlObjetoCustoPedido), {{QStringLiteral("SEQUENCIAL_PEDIDO"), pedido}},
                             QVariant(), DataBaseName());
}

// Whether a load is made from the reference row (true), or the clerk, who
// may alter orders and says so, picked an open one (false). Asked before the
// addition's transaction opens. Silent abort when he cancels.
bool TF_AdicionaPedidoRomaneio::EscolheRomaneio() {
    TF_DigitacaoPedido* nav = Navegador();
    // An empty permission query counts as no permission. The clerk is then not asked at all, since
    // the next test short-circuits, and a new load is made.
    const bool alteraPedidos = !nav->Q_VerificaPermissao.isEmpty() &&
                               nav->Q_VerificaPermissao.fieldByName("ALTERAR_PEDIDOS").asInteger() == 1;
    const bool cria = !alteraPedidos || ui::Dialogs::messageDlg(QStringLiteral("Deseja gerar um novo romaneio? "),
                                                                ui::mtConfirmation, ui::mbYesNo) == ui::mrYes;
    if (cria) return true;
    auto* selecao = new TF_DigitacaoPedidoSelecionaRomaneio(this);
    // Frees the dialog on every way out, including the Abort on cancel and the refusals below.
    const auto libera = qScopeGuard([selecao] { selecao->free(); });
    selecao->vFiltroDigitacaoPedido = vFiltro_digitacao_pedido;
    selecao->showModal();
    // AdicionaPedidos has already cleared sequencial_romaneio at this point; its guard puts the
    // earlier number back when this Abort passes through.
    if (selecao->cancela) throw Abort();
    ValidaRomaneioRoteirizado(NumeroRomaneio());
    // Closed first so that the query runs again for the load just picked instead of keeping the
    // rows of an earlier one.
    Q_Marchant.close();
    Q_Marchant.open({{QStringLiteral("SEQUENCIAL_ROMANEIO"), NumeroRomaneio()}});
    if (Q_Marchant.fieldByName("QUANTIDADE").asInteger() > 0) erro(kMarchantUm);
    return false;
}

// The new load, from the reference row.
void TF_AdicionaPedidoRomaneio::CriaRomaneio(int linhaReferencia) {
    // The fieldByName calls below read the current row, so the cursor must stand on the reference
    // row first. Company, date, region, freight and cost object of the load all come from this one
    // order.
    Q_Pedidos.gotoBookmark(Q_Pedidos.bookmarkAt(linhaReferencia));
    // Freight is settled in three steps: the order's own mode, else the company's default, else 0.
    // The last null test is needed because the default query may itself deliver a null.
    QVariant frete = Q_Pedidos.fieldByName("CODIGO_MODALIDADE_FRETE").value();
    if (frete.isNull() || !frete.isValid())
        frete = db::Query::scalar(QString::fromUtf8(kSqlFretePadrao),
                                  {{QStringLiteral("CODIGO_EMPRESA"), Q_Pedidos.fieldByName("CODIGO_EMPRESA").value()}},
                                  QVariant(0), DataBaseName());
    if (frete.isNull()) frete = 0;
    // The number is drawn before the insert because the same value is needed in the row and in
    // sequencial_romaneio, through which the later steps find the load. A sequence does not take
    // numbers back on rollback, so an undone addition leaves a gap.
    const double numero = ProximoValorSequence(QStringLiteral("Zelta_Ven.SQ_Romaneio"));
    sequencial_romaneio = numeroTexto(numero);
    db::Query insere(DataBaseName());
    insere.sql().setText(QString::fromUtf8(kSqlInsereRomaneio));
    insere.paramByName(QStringLiteral("Sequencial_Romaneio")).setAsFloat(numero);
    insere.paramByName(QStringLiteral("Codigo_Empresa")).setValue(Q_Pedidos.fieldByName("CODIGO_EMPRESA").value());
    insere.paramByName(QStringLiteral("Data_Saida")).setValue(Q_Pedidos.fieldByName("DATA_EMISSAO").value());
    insere.paramByName(QStringLiteral("Sequencial_Regiao_Venda"))
        .setValue(Q_Pedidos.fieldByName("SEQUENCIAL_REGIAO_VENDA").value());
    insere.paramByName(QStringLiteral("Usuario_visto")).setAsString(UsuarioAtual());
    insere.paramByName(QStringLiteral("codigo_objeto_custo"))
        .setValue(BuscaObjetoCustoPedido(Q_Pedidos.fieldByName("SEQUENCIAL_PEDIDO").asFloat()));
    insere.paramByName(QStringLiteral("frete")).setValue(frete);
    insere.execSql();
}

// The overdue customers' questions (and a supervisor's login) for the orders
// of `ids`, asked before the addition's transaction: each answer is kept
// for the write (an order refused is left out).
void TF_AdicionaPedidoRomaneio::PerguntaInadimplentes(const QList<double>& ids) {
    // Answers from an earlier addition must not decide this one. Afterwards the map has three
    // states for an order: a value means accepted, with user and date; nullopt means refused; no
    // entry means it was not asked.
    inclusoesPreparadas_.clear();
    for (double pedido : ids) {
        // An order no longer in the pending list gets no entry. locate also moves the cursor,
        // which the two field reads below depend on.
        if (!Q_Pedidos.locate(QStringLiteral("SEQUENCIAL_PEDIDO"), pedido)) continue;
        InclusaoRomaneio inclusao;
        if (ValidaClienteInadimplente(Q_Pedidos.fieldByName("CODIGO_EMPRESA").asFloat(),
                                      Q_Pedidos.fieldByName("CODIGO_CLIENTE").asFloat(), inclusao))
            inclusoesPreparadas_.insert(pedido, inclusao);
        else
            inclusoesPreparadas_.insert(pedido, std::nullopt);
    }
}

// Returns quietly when the load may be changed: it has no routing, or the permission query gives
// 1. Otherwise it names the router and aborts, so callers run it before they change anything.
void TF_AdicionaPedidoRomaneio::ValidaRomaneioRoteirizado(double romaneio) {
    Q_VerificaRoteirizacao.close();
    Q_VerificaRoteirizacao.open({{QStringLiteral("SEQUENCIAL_ROMANEIO"), romaneio}});
    if (Q_VerificaRoteirizacao.fieldByName("POSSUI_ROTEIRIZACAO").asInteger() != 1) return;
    // Asked only for a routed load; an ordinary one costs a single query.
    if (db::Query::scalar(QString::fromUtf8(kSqlPermiteAlterarIntegrado), {}, QVariant(), DataBaseName()).toInt() == 1) return;
    ui::Dialogs::messageDlg(QStringLiteral("Atenção! Usuário sem permissão para alterar a carga de um romaneio que já foi "
                                           "integrado no ") +
                                Q_VerificaRoteirizacao.fieldByName("ROTEIRIZADOR").asString() +
                                QStringLiteral("! Verifique!"),
                            ui::mtWarning, ui::mbOK);
    throw Abort();
}

// Applies the same test as ValidaRomaneioRoteirizado, but records the result and sets the buttons
// instead of aborting. An unlocked load enables all six buttons, whatever their state was before.
void TF_AdicionaPedidoRomaneio::HabilitaBotoesRoteirizacao(double romaneio) {
    Q_VerificaRoteirizacao.close();
    Q_VerificaRoteirizacao.open({{QStringLiteral("SEQUENCIAL_ROMANEIO"), romaneio}});
    const bool travado =
        Q_VerificaRoteirizacao.fieldByName("POSSUI_ROTEIRIZACAO").asInteger() == 1 &&
        db::Query::scalar(QString::fromUtf8(kSqlPermiteAlterarIntegrado), {}, QVariant(), DataBaseName()).toInt() != 1;
    travadoRoteirizacao_ = travado;
    for (ui::SpeedButton* b : {b_Adiciona_Todos, b_Adiciona, b_Remove_Todos, b_Remove, b_Sobe, b_Desce})
        b->setEnabled(!travado);
}

// Links the orders in sequencialPedidosIncluir to the current load and returns how many were
// really linked. With ordemUnica above 0 they all receive that same loading order; otherwise
// ordem_carregamento is left untouched. Of three orders, one refused and one already on another
// load, the result is 1.
int TF_AdicionaPedidoRomaneio::IncluiPedidosRomaneio(int ordemUnica) {
    TF_DigitacaoPedido* nav = Navegador();
    int ligados = 0;
    for (double pedido : sequencialPedidosIncluir) {
        if (!Q_Pedidos.locate(QStringLiteral("SEQUENCIAL_PEDIDO"), pedido)) continue;
        // Kept for the message to the clerk, who is told the order's number rather than its
        // SEQUENCIAL_PEDIDO.
        const QString numero = Q_Pedidos.fieldByName("NUMERO_PEDIDO").asString();
        std::optional<InclusaoRomaneio> inclusao;
        // A prepared answer wins, even a refusal: nullopt found in the map leaves the order out
        // without asking again. Only an order with no entry goes to the navigator's own check,
        // which may then supply the user and date.
        if (const auto preparada = inclusoesPreparadas_.constFind(pedido); preparada != inclusoesPreparadas_.cend())
            inclusao = *preparada;
        else if (nav->validaClienteInadimplenteRomaneio(Q_Pedidos.fieldByName("CODIGO_EMPRESA").asFloat(),
                                                        Q_Pedidos.fieldByName("CODIGO_CLIENTE").asFloat()))
            inclusao = InclusaoRomaneio{nav->usuarioInclusaoRomaneio, nav->dataInclusaoRomaneio};
        // A refused order is neither counted nor put in jaEmOutroRomaneio_, so the message about
        // other loads does not name it.
        if (!inclusao) continue;
        db::Query liga(DataBaseName());
        // Only while the order has no load: another clerk's link stands.
        liga.sql().setText(
            ordemUnica > 0
                ? QStringLiteral("update /*PRG# 0231*/ zelta_ven.pedido set \n"
                                 "     sequencial_romaneio = :sequencial_romaneio, \n"
                                 "     usuario_inclusao_romaneio = :usuario_inclusao_romaneio, \n"
                                 "     data_inclusao_romaneio = :data_inclusao_romaneio, \n"
                                 "     ordem_carregamento = :ordem_carregamento\n"
                                 "where sequencial_pedido = :sequencial_pedido\n"
                                 "  and sequencial_romaneio is null")
                : QStringLiteral("update /*PRG# 0231*/ zelta_ven.pedido set \n"
                                 "     sequencial_romaneio = :sequencial_romaneio, \n"
                                 "     usuario_inclusao_romaneio = :usuario_inclusao_romaneio,\n"
                                 "     data_inclusao_romaneio = :data_inclusao_romaneio\n"
                                 "where sequencial_pedido = :sequencial_pedido\n"
                                 "  and sequencial_romaneio is null"));
        liga.paramByName(QStringLiteral("sequencial_romaneio")).setAsFloat(NumeroRomaneio());
        liga.paramByName(QStringLiteral("usuario_inclusao_romaneio")).setAsString(inclusao->usuario);
        liga.paramByName(QStringLiteral("data_inclusao_romaneio")).setAsDateTime(inclusao->data);
        // This parameter exists only in the first of the two statements, so the condition must
        // match the one that chose the text.
        if (ordemUnica > 0) liga.paramByName(QStringLiteral("ordem_carregamento")).setAsInteger(ordemUnica);
        liga.paramByName(QStringLiteral("sequencial_pedido")).setAsFloat(pedido);
        liga.execSql();
        // No row changed means the "is null" condition failed, because the order was linked after
        // the pending list was read. It is noted for the clerk and the others go on.
        if (liga.rowsAffected() == 0)
            jaEmOutroRomaneio_ << numero;
        else
            ++ligados;
    }
    return ligados;
}

// --- Add ---------------------------------------------------------------------------------------

namespace {
// The marchant ids as the information lists them: each followed by ", ".
QString textoMarchant(db::Query& q, const QList<int>& linhas) {
    QString texto;
    for (int l : linhas) texto += q.atRow(l, [&q] { return q.fieldByName("SEQUENCIAL_PEDIDO").asString(); }) + QStringLiteral(", ");
    return texto;
}
} // namespace

// The pending rows (the selected or all) an addition takes after the
// marchant rules: a marchant order goes alone into a new load; mixed with
// others it is named and left out; a shown load takes none, nor any order
// while it holds one.
QList<int> TF_AdicionaPedidoRomaneio::RegraMarchant(bool selecionadas) {
    QList<int> marchant, normais;
    // Splits by position, so each list keeps the order in which LinhasPendentes delivered the
    // rows.
    for (const Linha& l : LinhasPendentes(selecionadas)) (l.marchant ? marchant : normais) << l.posicao;
    const bool mostrado = RomaneioMostrado();
    // Example: two marchant orders alone and no load shown stop here, since each would need its
    // own load. One marchant order alone passes and is returned at the end.
    if (!mostrado && marchant.size() > 1 && normais.isEmpty()) erro(kMarchantUm);
    // A load that holds a marchant order is closed to everything, ordinary orders included, so
    // this comes before the kinds are weighed against each other.
    if (mostrado && Q_Pedido_Romaneio.fieldByName("MARCHANT").asInteger() > 0) {
        informa(QStringLiteral("O Romaneio já possui um representante Marchant. Crie um novo Romaneio!! "));
        throw Abort();
    }
    // Example: orders 101 and 102 ordinary, 103 marchant. The clerk is told that 103 stays out,
    // and the rows of 101 and 102 are returned. With a shown load and only marchant orders nothing
    // is left to add, hence the Abort.
    if (!marchant.isEmpty() && (!normais.isEmpty() || mostrado)) {
        informa(QStringLiteral(" É necessário criar um Romaneio para cada Pedido de Representante do tipo Marchant! Os "
                               "pedidos: ") +
                textoMarchant(Q_Pedidos, marchant) + QStringLiteral("não serão incluidos no romaneio!"));
        if (normais.isEmpty()) throw Abort();
    }
    // With no ordinary order, exactly one marchant order can get this far. first() needs at least
    // one row, which is why the click handlers turn back on an empty selection or list before
    // calling.
    return normais.isEmpty() ? QList<int>{marchant.first()} : normais;
}

void TF_AdicionaPedidoRomaneio::b_AdicionaClick() {
    clausula_in.clear();
    count = 0;
    if (!Q_Pedidos.active() || DBGrid1->selectedRowCount() == 0) erro(kSelecione);
    // The row under the cursor, not the first one selected, is the model for a new load. It is a
    // position in Q_Pedidos, so the list must not be reopened between here and AdicionaPedidos.
    const int referencia = Q_Pedidos.currentRow();
    const QList<int> incluir = RegraMarchant(true);
    // The value -1 says that the shown load takes the orders; 0 or more is the row a new load is
    // made from.
    AdicionaPedidos(incluir, RomaneioMostrado() ? -1 : referencia);
}

void TF_AdicionaPedidoRomaneio::b_Adiciona_TodosClick() {
    clausula_in.clear();
    count = 0;
    // Read again first, so that "all" means the orders pending now and not those pending when the
    // grid was last filled. Row 0 then serves as the reference, which the empty test below
    // guarantees to exist.
    ReabreListasPendentes();
    if (Q_Pedidos.isEmpty()) return;
    const QList<int> incluir = RegraMarchant(false);
    AdicionaPedidos(incluir, RomaneioMostrado() ? -1 : 0);
}

void TF_AdicionaPedidoRomaneio::ReabreListasPendentes() {
    Q_Pedidos.close();
    // The parameters are set while the query is closed, so the opening that follows uses the
    // current filter.
    AtribuiParametrosPedidos();
    Q_Pedidos.open();
}

// Puts the pending rows `linhas` on the load: a new or picked one when no
// load is shown (`referencia` is then the row the load is made from), else
// the shown one. One unit of work: when anything refuses or fails, or no
// order could be linked to a load made now, nothing of it stays.
void TF_AdicionaPedidoRomaneio::AdicionaPedidos(const QList<int>& linhas, int referencia) {
    // Both values are changed or may be changed on the way; the guard needs them to return the
    // window to the load it showed before.
    const QString romaneioAntes = sequencial_romaneio;
    const bool existiaAntes = existe_romaneio;
    jaEmOutroRomaneio_.clear();
    bool criado = false;
    {
        // The questions and the choice of a load come first, with no
        // transaction open; the writes then go as one unit.
        std::optional<db::Transaction> transacao;
        // Runs on every exit before dismiss, the clerk's cancel included. The fields are restored
        // first, then the rollback, and only then are the grids read, so that they show the undone
        // state. Being declared after transacao, the guard is destroyed before it and can still
        // use it.
        auto desfaz = qScopeGuard([&] {
            sequencial_romaneio = romaneioAntes;
            existe_romaneio = existiaAntes;
            inclusoesPreparadas_.clear();
            // Nothing may leave this block: the guard runs during unwinding, and a second
            // exception escaping a destructor ends the program.
            try {
                // Still empty when the clerk cancels in the questions, as there is then nothing to
                // roll back.
                if (transacao) transacao->rollback();
                ReabreListasPendentes();
                if (sequencial_romaneio.isEmpty())
                    FechaRomaneio();
                else
                    AbreRomaneio();
            } catch (...) {
                // The error that undid the work is the one the clerk sees; the grids show it on the next opening.
            }
        });
        // From here on ids replace row positions, because the steps below move the cursor and
        // reopen the list.
        QList<double> ids;
        for (int l : linhas) ids << Q_Pedidos.atRow(l, [this] { return Q_Pedidos.fieldByName("SEQUENCIAL_PEDIDO").asFloat(); });
        bool cria = false;
        if (referencia >= 0) {
            ordem = 1;
            sequencial_romaneio.clear();
            cria = EscolheRomaneio();
        }
        PerguntaInadimplentes(ids);
        transacao.emplace(Q_Pedidos.database());
        if (referencia >= 0) {
            if (cria) CriaRomaneio(referencia);
            // Stays false for a picked load, so the Abort for "no order linked" applies only to a
            // load made in this call; a picked load that receives nothing is left as it was.
            criado = cria;
            GroupBox2->setTitle(QStringLiteral(" Romaneio Número - ") + sequencial_romaneio);
            // Must wait until the load's number is settled, as that number is the parameter. The
            // result is the point from which the orders are counted on.
            ordem_carregamento = db::Query::scalar(QString::fromUtf8(kSqlOrdemCarregamento),
                                                   {{QStringLiteral("sequencial_romaneio"), NumeroRomaneio()}}, QVariant(0),
                                                   DataBaseName())
                                     .toInt();
        } else {
            ordem_carregamento = db::Query::scalar(QString::fromUtf8(kSqlOrdemCarregamento),
                                                   {{QStringLiteral("sequencial_romaneio"), NumeroRomaneio()}}, QVariant(0),
                                                   DataBaseName())
                                     .toInt();
        }
        sequencialPedidosIncluir.clear();
        QStringList texto;
        for (double id : ids) {
            // Example: starting from 4, three orders are written as 5, 6 and 7. Without
            // existe_romaneio nothing is written here and AjustaOrdemAposAdicionar numbers the
            // load afterwards. The counter advances in both cases.
            if (existe_romaneio) GravaOrdemCarregamento(id, ordem_carregamento + 1);
            texto << numeroTexto(id);
            sequencialPedidosIncluir << id;
            ++ordem_carregamento;
        }
        clausula_in = texto.join(u',');
        count = int(sequencialPedidosIncluir.size());
        // Needs sequencialPedidosIncluir filled by the loop above, since IncluiPedidosRomaneio
        // walks that list.
        const int ligados = IncluiAdicionados(referencia < 0);
        // An order left out keeps no place of a load it is not in.
        PorLotesClausulaIn(sequencialPedidosIncluir, [] {
            // The loop above may have written a place for an order that was then refused. The "is
            // null" condition spares the orders linked here and those another clerk has linked
            // elsewhere.
            Executa(QStringLiteral("update /*PRG# 0231*/ zelta_ven.pedido set ordem_carregamento = 0\n"
                                   "where sequencial_pedido in (select numero from zelta.clausula_in where chave = 0)\n"
                                   "  and sequencial_romaneio is null"),
                    {});
        });
        if (!jaEmOutroRomaneio_.isEmpty())
            informa(QStringLiteral("Os pedidos ") + jaEmOutroRomaneio_.join(QStringLiteral(", ")) +
                    QStringLiteral(" já foram incluídos em outro romaneio e ficaram fora deste."));
        // A load made now that received no order is not kept.
        if (ligados == 0 && criado) throw Abort();
        // Still inside the transaction, so a failure in reading or renumbering undoes the links as
        // well. The load must be opened before the adjustment, which may move to its last row.
        ReabreListasPendentes();
        AbreRomaneio();
        AjustaOrdemAposAdicionar(referencia < 0);
        transacao->commit();
        // Only after the commit: if the commit itself throws, the guard must still restore the
        // window.
        desfaz.dismiss();
        inclusoesPreparadas_.clear();
    }
    TotaisRomaneio();
    // Leaving is barred while a load is being assembled; b_EnviarClick opens the way again once it
    // has been sent.
    B_Sair->setEnabled(false);
    b_enviar->setEnabled(true);
    AbreRomaneio();
}

// The inclusion of the orders just listed; the twin gives them one loading order.
int TF_AdicionaPedidoRomaneio::IncluiAdicionados(bool) { return IncluiPedidosRomaneio(); }

// With existe_romaneio the places were already written one by one in AdicionaPedidos, and
// renumbering would overwrite them. Otherwise the whole load is renumbered, and a load that was
// already shown is left at its last row.
void TF_AdicionaPedidoRomaneio::AjustaOrdemAposAdicionar(bool mostrado) {
    if (existe_romaneio) return;
    RenumeraRomaneio();
    if (mostrado) Q_Pedido_Romaneio.last();
}

// --- Remove ------------------------------------------------------------------------------------

void TF_AdicionaPedidoRomaneio::RetiraPedidos(const QList<double>& ids) {
    // The caller holds the transaction: the ids go in batches, and a failure in a later batch must
    // not leave the earlier ones removed.
    PorLotesClausulaIn(ids, [this] {
        db::Query retira(DataBaseName());
        retira.sql().setText(QStringLiteral("update %1 zelta_ven.pedido set sequencial_romaneio = :sequencial_romaneio,\n"
                                            "ordem_carregamento = 0\n"
                                            "where sequencial_pedido in (select numero from zelta.clausula_in where chave = 0)")
                                 .arg(tag_));
        // The null load is what makes the order free again: IncluiPedidosRomaneio links only
        // orders whose sequencial_romaneio is null.
        retira.paramByName(QStringLiteral("sequencial_romaneio")).setValue(QVariant());
        retira.execSql();
    });
}

// Removes the selected orders (or every order without picked lots) from the
// shown load in one unit of work; a billed order refuses the whole removal.
// An emptied load of this clerk's is deleted.
void TF_AdicionaPedidoRomaneio::RemovePedidos(bool todos) {
    if (!RomaneioMostrado()) return;
    if (!todos && DBGrid2->selectedRowCount() == 0) erro(kSelecione);
    QList<int> linhas;
    if (todos) {
        // Rows with a QDTE_EXPEDIDO other than 0 stay behind, so removing all does not necessarily
        // empty the load.
        for (int i = 0; i < Q_Pedido_Romaneio.rowCount(); ++i)
            if (Q_Pedido_Romaneio.atRow(i, [this] { return Q_Pedido_Romaneio.fieldByName("QDTE_EXPEDIDO").asInteger(); }) == 0)
                linhas << i;
    } else {
        for (const db::Bookmark& b : DBGrid2->selectedBookmarks())
            for (int i = 0; i < Q_Pedido_Romaneio.rowCount(); ++i)
                if (Q_Pedido_Romaneio.bookmarkAt(i) == b) linhas << i;
    }
    QList<double> ids;
    for (int l : linhas) {
        const auto [pedido, situacao] = Q_Pedido_Romaneio.atRow(l, [this] {
            return std::pair{Q_Pedido_Romaneio.fieldByName("SEQUENCIAL_PEDIDO").asFloat(),
                             Q_Pedido_Romaneio.fieldByName("SITUACAO").asString()};
        });
        // Checked for every row before the first write, and before the transaction opens, so one
        // billed order among ten leaves all ten in place.
        if (situacao == u"F")
            erro(QStringLiteral("Operação não Permitida! O Pedido (") + numeroTexto(pedido) + QStringLiteral("), está Faturado!"));
        ids << pedido;
    }
    db::Transaction transacao(Q_Pedidos.database());
    RetiraPedidos(ids);
    // Read again within the transaction, because only the rows left after the removal tell whether
    // the load is to be deleted or renumbered.
    AbreRomaneio();
    const bool vazio = Q_Pedido_Romaneio.isEmpty();
    if (vazio)
        Executa(QString::fromUtf8(kSqlDeletaRomaneioVazio).replace(QStringLiteral("/*PRG# 0231*/"), tag_),
                {{"sequencial_romaneio", NumeroRomaneio()}});
    else if (!todos)
        RenumeraRomaneio();
    transacao.commit();
    ReabreListasPendentes();
    // After removing all, the load is closed even when picked orders remain on it. Example: of
    // three orders one has QDTE_EXPEDIDO 2; two are removed, the load is kept without renumbering,
    // and the window lets go of it.
    if (vazio || todos) {
        FechaRomaneio();
        if (vazio) {
            // Switched off before VerificaRomaneiosAbertos looks for open loads again, so that
            // whatever the call sets on the button stands.
            b_Romaneio->setEnabled(false);
            b_Romaneio->setVisible(false);
            VerificaRomaneiosAbertos();
        }
        return;
    }
    AbreRomaneio();
    TotaisRomaneio();
}

void TF_AdicionaPedidoRomaneio::b_RemoveClick() { RemovePedidos(false); }
void TF_AdicionaPedidoRomaneio::b_Remove_TodosClick() { RemovePedidos(true); }

// --- Order, pick and send ------------------------------------------------------------------------

namespace {
// The procedure's name goes into the text, since a name cannot be a bound parameter; it must
// therefore be a literal from this code, while both ids are bound. The block commits by itself, so
// a call inside an open transaction would also commit that transaction's work.
void moveOrdem(const char* procedimento, const QVariant& romaneio, const QVariant& pedido) {
    db::Query q(DataBaseName());
    q.sql().setText(QStringLiteral("BEGIN\nZELTA_VEN.PKG_PEDIDO.%1(:SEQUENCIAL_ROMANEIO, :SEQUENCIAL_PEDIDO);\nCOMMIT;\nEND;")
                        .arg(QString::fromLatin1(procedimento)));
    q.paramByName(QStringLiteral("SEQUENCIAL_ROMANEIO")).setValue(romaneio);
    q.paramByName(QStringLiteral("SEQUENCIAL_PEDIDO")).setValue(pedido);
    q.execSql();
}
} // namespace

// Works on the order under the cursor. The list is repositioned afterwards because the procedure
// changes the order in the database, not in the rows already read.
void TF_AdicionaPedidoRomaneio::b_SobeClick() {
    if (!RomaneioMostrado() || Q_Pedido_Romaneio.isEmpty()) return;
    moveOrdem("ADIANTA_ORDEM_CARREGAMENTO", Q_Pedido_Romaneio.fieldByName("SEQUENCIAL_ROMANEIO").value(),
              Q_Pedido_Romaneio.fieldByName("SEQUENCIAL_PEDIDO").value());
    ReposicionaRegistro();
}

void TF_AdicionaPedidoRomaneio::b_DesceClick() {
    if (!RomaneioMostrado() || Q_Pedido_Romaneio.isEmpty()) return;
    moveOrdem("RETARDA_ORDEM_CARREGAMENTO", Q_Pedido_Romaneio.fieldByName("SEQUENCIAL_ROMANEIO").value(),
              Q_Pedido_Romaneio.fieldByName("SEQUENCIAL_PEDIDO").value());
    ReposicionaRegistro();
}

void TF_AdicionaPedidoRomaneio::b_RomaneioClick() {
    // The search window is a shared pointer that may not be set, so this is tested before it is
    // used.
    if (!F_PesquisaGlobal5) throw Exception(QStringLiteral("Operação ainda não disponível nesta versão do sistema."));
    const QVariant escolhido =
        F_PesquisaGlobal5->Open(QString::fromUtf8(kSqlMeusRomaneios), 1, 1, 1, pgWordSearch, QString());
    // Nothing was chosen: the load shown so far stays as it is.
    if (escolhido.isNull() || !escolhido.isValid()) return;
    // Comes before sequencial_romaneio is changed, so a refusal leaves the current load's number
    // in place.
    ValidaRomaneioRoteirizado(escolhido.toDouble());
    sequencial_romaneio = numeroTexto(escolhido.toDouble());
    AoEscolherRomaneio();
    AbreRomaneio();
    HabilitaBotoesRoteirizacao(NumeroRomaneio());
    TotaisRomaneio();
    B_Sair->setEnabled(false);
    b_enviar->setEnabled(true);
}

// Nothing to do here. b_RomaneioClick calls it after the new number is set and before the load is
// opened, so a body would already see the chosen number.
void TF_AdicionaPedidoRomaneio::AoEscolherRomaneio() {}

// Must run inside the caller's transaction: the inversion of the order and the mark as sent belong
// together, and the Abort for a missing setting has to leave neither behind.
void TF_AdicionaPedidoRomaneio::PassosEnvio(double romaneio) {
    const db::Result parametro = [this] {
        db::Query q(DataBaseName());
        q.open(QString::fromUtf8(kSqlUtilizaOrdemEntrega),
               {{QStringLiteral("codigo_empresa"), Navegador()->EmpresaSelecionada()}});
        db::Result r;
        if (!q.isEmpty()) r.rows << QVariantList{q.fieldByName("UTILIZA_ORDEM_ENTREGA").value()};
        return r;
    }();
    // No row at all means the company was never configured, and sending stops. A row with a null
    // value passes, as toInt gives 0, and the order is simply not inverted.
    if (parametro.rows.isEmpty()) {
        ui::Dialogs::messageDlg(QStringLiteral("É necessário configurar o tipo da ordem do romaneio \n"
                                               "no programa de parâmetros de vendas. "),
                                ui::mtWarning, ui::mbOK);
        throw Abort();
    }
    if (parametro.rows.first().value(0).toInt() == 1) {
        Q_Inverte_Ordem.paramByName(QStringLiteral("p_sequencial_romaneio")).setAsFloat(romaneio);
        Q_Inverte_Ordem.execSql();
    }
    // The condition on expedido keeps a load already sent from being marked again or having its
    // remarks overwritten: with expedido 1 the update touches no row.
    EnviaRomaneio(QStringLiteral(" update /*PRG# 0231*/ zelta_ven.romaneio set expedido = 1, \n"
                                 "   observacoes = :observacoes \n"
                                 " where sequencial_romaneio = :romaneio and nvl(expedido, 0) = 0"),
                  romaneio, Edit1->text());
}

void TF_AdicionaPedidoRomaneio::b_EnviarClick() {
    if (sequencial_romaneio.isEmpty()) return;
    Q_Inverte_Ordem.close();
    // Taken once at the start, so the checks and the sending all speak of the same load, while the
    // field is cleared at the end.
    const double romaneio = NumeroRomaneio();
    // Both checks come before the transaction, and a refusal leaves the load shown and ready for
    // another attempt.
    if (!Navegador()->ValidaTipoFretePedidoRomaneio(romaneio)) throw Abort();
    if (!LiberaRomaneioClientesSefaz(NovaConsultaClienteSefazRomaneio(this), romaneio)) throw Abort();
    {
        // The inner block ends the unit of work before the window is reset. If PassosEnvio throws,
        // none of the lines below run and the load remains on screen.
        db::Transaction transacao(Navegador()->MainTable.database());
        PassosEnvio(romaneio);
        transacao.commit();
    }
    GroupBox2->setTitle(QStringLiteral("Romaneio"));
    B_Sair->setEnabled(true);
    b_enviar->setEnabled(false);
    VerificaRomaneiosAbertos();
    Q_Pedido_Romaneio.close();
    // The lock belonged to the load just sent and must not carry over to the next one.
    travadoRoteirizacao_ = false;
    Edit1->clear();
    sequencial_romaneio.clear();
}

} // namespace zelta
