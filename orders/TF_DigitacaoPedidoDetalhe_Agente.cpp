// The order-entry window's agent and sales team: the agent exit with its
// region and team checks, the agent of a customer, the sales-team search and
// exit, and their keys.
#include "orders/U_DigitacaoPedido.h"
#include "orders/U_DigitacaoPedidoDetalhe.h"

#include "frame/C_PesquisaGlobal5.h"
#include "frame/U_ZELTA.h"
#include "platform/core/Exception.h"
#include "platform/ui/ControlEvents.h"
#include "platform/ui/Dialogs.h"

namespace zelta {

namespace {

// The agent is linked to a sales region that is assigned to a user.
const char* const kSqlAgenteRegiao = R"(SELECT /*PRG#270*/ R.CODIGO_REPRESENTANTE
  FROM ZELTA_VEN.REPRESENTANTE R, ZELTA_VEN.ENTIDADE E, ZELTA_FIN.REGIAO_REPRESENTANTE RR, ZELTA_FIN.REGIAO_USUARIO RU
 WHERE R.ID_ENTIDADE = E.ID_ENTIDADE
   AND RR.CODIGO_REPRESENTANTE = R.CODIGO_REPRESENTANTE
   AND RU.SEQUENCIAL_REGIAO_VENDA = RR.SEQUENCIAL_REGIAO_VENDA
   AND NVL(E.CODIGO_ENTIDADE, E.ID_ENTIDADE) = :CODIGO_ENTIDADE_REPRESENTANTE)";

// The agent belongs to a sales team of the connected user.
const char* const kSqlAgenteEquipe = R"(SELECT /*PRG#270*/ R.CODIGO_REPRESENTANTE, R.RAZAO_SOCIAL, R.NOME_FANTASIA
  FROM ZELTA_VEN.ENTIDADE E, ZELTA_VEN.REPRESENTANTE R, ZELTA_VEN.EQUIPE_VENDA_MEMBRO EQP_MEMBRO,
       ZELTA_VEN.EQUIPE_VENDA_USUARIO EQP_USUARIO, ZELTA_VEN.EQUIPE_VENDA EQP
 WHERE R.ID_ENTIDADE = E.ID_ENTIDADE
   AND EQP_MEMBRO.CODIGO_REPRESENTANTE = R.CODIGO_REPRESENTANTE
   AND EQP_USUARIO.ID_EQUIPE_VENDA = EQP_MEMBRO.ID_EQUIPE_VENDA
   AND EQP.ID_EQUIPE_VENDA = EQP_MEMBRO.ID_EQUIPE_VENDA
   AND EQP_USUARIO.USERNAME = USER
   AND NVL(E.CODIGO_ENTIDADE, E.ID_ENTIDADE) = :CODIGO_ENTIDADE_REPRESENTANTE)";

// The agents of a customer in its sales region, over live links, the region
// being assigned to a user; with their number per customer.
const char* const kSqlAgentesCliente =
    R"(SELECT /*PRG#270*/ X.*, COUNT(*) OVER (PARTITION BY X.ENTIDADE_CLIENTE) QTDE_AGENTE
  FROM (SELECT DISTINCT NVL(EC.CODIGO_ENTIDADE, EC.ID_ENTIDADE) ENTIDADE_CLIENTE,
               NVL(ER.CODIGO_ENTIDADE, ER.ID_ENTIDADE) ENTIDADE_REPRESENTANTE
          FROM ZELTA_FIN.CLIENTE C, ZELTA_VEN.ENTIDADE EC, ZELTA_FIN.CLIENTE_REPRESENTANTE CR,
               ZELTA_VEN.REPRESENTANTE R, ZELTA_VEN.ENTIDADE ER, ZELTA_FIN.REGIAO_REPRESENTANTE RR
         WHERE EC.ID_ENTIDADE = C.ID_ENTIDADE
           AND CR.CODIGO_CLIENTE = C.CODIGO_CLIENTE
           AND CR.DATA_EXCLUSAO IS NULL
           AND CR.USUARIO_EXCLUSAO IS NULL
           AND R.CODIGO_REPRESENTANTE = CR.CODIGO_REPRESENTANTE
           AND ER.ID_ENTIDADE = R.ID_ENTIDADE
           AND RR.CODIGO_REPRESENTANTE = R.CODIGO_REPRESENTANTE
           AND RR.SEQUENCIAL_REGIAO_VENDA = :SEQUENCIAL_REGIAO_VENDA
           AND EXISTS (SELECT 1 FROM ZELTA_FIN.REGIAO_USUARIO RU
                        WHERE RU.SEQUENCIAL_REGIAO_VENDA = RR.SEQUENCIAL_REGIAO_VENDA)
           AND C.CODIGO_CLIENTE = :CODIGO_CLIENTE) X)";

// The rows are limited by the database user of the session, USER, so the search offers only teams
// that this user is linked to. The quoted aliases keep their case and accents, and the text must
// go through fromUtf8 for them to survive.
const char* const kSqlEquipesUsuario = R"(SELECT /*PRG#270*/ EV.CODIGO_EQUIPE_VENDA "Código", EV.DESCRICAO "Descrição"
  FROM ZELTA_VEN.EQUIPE_VENDA EV, ZELTA_VEN.EQUIPE_VENDA_USUARIO U
 WHERE U.ID_EQUIPE_VENDA = EV.ID_EQUIPE_VENDA
   AND U.USERNAME = USER
 ORDER BY EV.DESCRICAO)";

// Null, an empty string and blanks count as empty, but 0 does not. Callers for which a code of 0
// means "none" must test that themselves, as DBEdit1Exit does for the agent and the region.
bool vazio(const QVariant& v) { return v.isNull() || v.toString().trimmed().isEmpty(); }

} // namespace

// Closes the query before its text is replaced, then sets the values, then opens it. Every name in
// binds must stand as a placeholder in sql, so a caller that appends a condition to the text has
// to append its value in the same step.
void TF_DigitacaoPedidoDetalhe::abreCom(db::Query& q, const QString& sql, const Parametros& binds) {
    q.close();
    q.sql().setText(sql);
    for (const auto& [nome, valor] : binds) q.paramByName(nome).setValue(valor);
    q.open();
}

// Creates the team button and wires the events of the agent, team and customer fields. The fields
// and pnlCabecalho must exist before this runs. The button belongs to the parent widget of
// dbEquipeVenda, which deletes it.
void TF_DigitacaoPedidoDetalhe::montaAgente() {
    b_EquipeVenda =
        new ui::SpeedButton(QStringLiteral("b_EquipeVenda"), QStringLiteral("..."), dbEquipeVenda->parentWidget());
    // The button goes into the cell to the right of the team field: a field at row 2, column 3
    // puts it at row 2, column 4. If the panel has another kind of layout, the button is not
    // placed in it, but its events are still bound below.
    if (auto* grade = qobject_cast<QGridLayout*>(pnlCabecalho->layout())) {
        int linha = 0, coluna = 0, rs = 0, cs = 0;
        grade->getItemPosition(grade->indexOf(dbEquipeVenda), &linha, &coluna, &rs, &cs);
        grade->addWidget(b_EquipeVenda, linha, coluna + 1);
    }
    ui::bindClick(b_EquipeVenda, this, [this](QObject*) { b_EquipeVendaClick(); });
    ui::bindExit(DBEdit1, this, [this](QObject*) { DBEdit1Exit(); });
    ui::bindExit(dbEquipeVenda, this, [this](QObject*) { dbEquipeVendaExit(); });
    ui::bindEnter(DBEdit4, this, [this](QObject*) { DBEdit4Enter(); });
    // F3 in the field acts as its search button. b_representante is not created here, so it is
    // tested for null as well; b_EquipeVenda was created above and needs only the enabled test.
    ui::bindKeyDown(DBEdit1, this, [this](QObject*, int& tecla, Qt::KeyboardModifiers) {
        if (tecla == Qt::Key_F3 && b_representante && b_representante->isEnabled()) b_representante->click();
    });
    ui::bindKeyDown(dbEquipeVenda, this, [this](QObject*, int& tecla, Qt::KeyboardModifiers) {
        if (tecla == Qt::Key_F3 && b_EquipeVenda->isEnabled()) b_EquipeVenda->click();
    });
}

// Taken on entry because the field no longer holds the earlier customer code once the user has
// typed over it.
void TF_DigitacaoPedidoDetalhe::DBEdit4Enter() { vcodClienteAntigo = Campo("CODIGO_ENTIDADE_CLIENTE"); }

// Works in three stages: check that the user may use the agent, load the agent's data into the
// order, then set Agente_OK and refuse an inactive agent. Failures leave by Abort, which also ends
// a calling CarregaClienteAgente. An Abort from the first stage comes before any field of the
// order is written.
void TF_DigitacaoPedidoDetalhe::DBEdit1Exit() {
    db::Query& pedido = Pedido();
    const QVariant agente = Campo("CODIGO_ENTIDADE_REPRESENTANTE");
    // An agent code of 0 counts as no agent, just like an empty one. Text that does not convert to
    // a number gives 0 too.
    const bool temAgente = !vazio(agente) && agente.toDouble() != 0;
    // Two separate conditions: pendente decides whether the permission checks run, editando
    // whether fields of the order may be written.
    const bool pendente = RegistroAlterado(&pedido);
    const bool editando = pedido.state() == db::State::Edit || pedido.state() == db::State::Insert;
    if (temAgente && pendente && !sair) {
        // The filter picks the check: R goes by sales region, E by sales team. With another value
        // neither check runs.
        if (vFiltro_digitacao_pedido == u"R") {
            // True only if the permission query is open, has a row and that row holds a nonzero
            // flag. Anything less falls back to the restricted search. The order of the tests
            // keeps a null Navegador from being used.
            const bool veTodos =
                Navegador && Navegador->Q_VerificaPermissao.active() && !Navegador->Q_VerificaPermissao.isEmpty() &&
                Navegador->Q_VerificaPermissao.fieldByName("VISUALIZAR_PEDIDOS").asInteger() != 0;
            const QVariant regiao = Campo("SEQUENCIAL_REGIAO_VENDA");
            const bool temRegiao = !vazio(regiao) && regiao.toDouble() != 0;
            QString sql = QString::fromUtf8(kSqlAgenteRegiao);
            Parametros binds{{QStringLiteral("CODIGO_ENTIDADE_REPRESENTANTE"), agente}};
            // Conditions can be appended because the base statement ends inside its WHERE clause.
            // With veTodos set and no region, the base text runs alone and accepts an agent of any
            // region that has some user; without veTodos and with region 5, the link must belong
            // to USER and to region 5.
            if (!veTodos) sql += QStringLiteral("\n   AND RU.USUARIO = USER");
            if (temRegiao) {
                sql += QStringLiteral("\n   AND RU.SEQUENCIAL_REGIAO_VENDA = :SEQUENCIAL_REGIAO_VENDA");
                binds.append({QStringLiteral("SEQUENCIAL_REGIAO_VENDA"), regiao});
            }
            db::Query q(DataBaseName());
            abreCom(q, sql, binds);
            if (q.isEmpty()) {
                QString texto;
                if (temRegiao && veTodos)
                    texto = QStringLiteral(
                        "Este representante não está relacionado com a região de venda ou \r"
                        "não há permissões na região de venda para o usuário ! ");
                else if (temRegiao)
                    texto = QStringLiteral(
                        "Este representante não está relacionado com pelo a região de venda ou \r"
                        "não há permissões nas região de venda para o usuário ! ");
                else
                    texto = QStringLiteral(
                        "Este representante não está relacionado com pelo menos uma região de venda ou \r"
                        "não há permissões nas regiões de venda para o usuário ! ");
                ui::Dialogs::messageDlg(texto, ui::mtWarning, ui::mbOK);
                if (temRegiao && DBEdit1->isEnabled()) DBEdit1->setFocus();
                throw Abort();
            }
        }
        if (vFiltro_digitacao_pedido == u"E") {
            QString sql = QString::fromUtf8(kSqlAgenteEquipe);
            Parametros binds{{QStringLiteral("CODIGO_ENTIDADE_REPRESENTANTE"), agente}};
            // An empty team or "0" adds no condition, so an agent from any team of the user
            // passes. A team such as " 7 " is trimmed and narrows the search to team 7.
            const QString equipe = Campo("CODIGO_EQUIPE_VENDA").toString().trimmed();
            // The typed team is a bound value, never text of the statement.
            if (!equipe.isEmpty() && equipe != u"0") {
                sql += QStringLiteral("\n AND EQP.CODIGO_EQUIPE_VENDA    = :CODIGO_EQUIPE_VENDA");
                binds.append({QStringLiteral("CODIGO_EQUIPE_VENDA"), equipe});
            }
            db::Query q(DataBaseName());
            abreCom(q, sql, binds);
            if (q.isEmpty()) {
                ui::Dialogs::messageDlg(QStringLiteral("Este representante não existe ou não está relacionado\r"
                                                       "com a Equipe de Venda informada !"),
                                        ui::mtWarning, ui::mbOK);
                // While vRepresentanteDigitando is set the focus stays where it is; the exit is
                // aborted in both cases.
                if (!vRepresentanteDigitando && DBEdit1->isEnabled()) DBEdit1->setFocus();
                throw Abort();
            }
        }
    }

    // Stays null without an agent or when the code is not found, and that later makes Agente_OK
    // false.
    QVariant idEntidade;
    if (temAgente) {
        // An entity is known by its code or, if it has none, by its id: code 500 with id 12 is
        // found by 500, no code with id 12 by 12. The checks above use the same NVL, so they must
        // change together. This runs outside editing too, since Agente_OK depends on it.
        idEntidade = db::Query::scalar(QStringLiteral("SELECT ID_ENTIDADE FROM ZELTA_VEN.ENTIDADE "
                                                      " WHERE NVL(CODIGO_ENTIDADE, ID_ENTIDADE) = :ENTIDADE"),
                                       {{QStringLiteral("ENTIDADE"), agente}}, QVariant(), DataBaseName());
        if (editando) {
            // The lookups form a chain: the entity id gives codigo, and codigo gives forma. A null
            // at one step skips the queries that need it and passes the null on.
            const QVariant codigo =
                idEntidade.isNull()
                    ? QVariant()
                    : db::Query::scalar(QStringLiteral("SELECT CODIGO_REPRESENTANTE FROM ZELTA_VEN.REPRESENTANTE "
                                                       " WHERE ID_ENTIDADE = :ID"),
                                        {{QStringLiteral("ID"), idEntidade}}, QVariant(), DataBaseName());
            // The outer join keeps the entity's row when it has no representative, so FANTASIA is
            // still found. R.NOME serves only when FANTASIA is null.
            const QVariant fantasia =
                idEntidade.isNull()
                    ? QVariant()
                    : db::Query::scalar(QStringLiteral("SELECT NVL(E.FANTASIA, R.NOME) FROM ZELTA_VEN.ENTIDADE E, "
                                                       " ZELTA_VEN.REPRESENTANTE R WHERE E.ID_ENTIDADE = :ID "
                                                       "   AND R.ID_ENTIDADE (+) = E.ID_ENTIDADE"),
                                        {{QStringLiteral("ID"), idEntidade}}, QVariant(), DataBaseName());
            const QVariant forma =
                codigo.isNull() ? QVariant()
                                : db::Query::scalar(QStringLiteral("SELECT VENDA_PADRAO FROM ZELTA_VEN.REPRESENTANTE "
                                                                   " WHERE CODIGO_REPRESENTANTE = :CODIGO"),
                                                    {{QStringLiteral("CODIGO"), codigo}}, QVariant(), DataBaseName());
            // Nulls are written as well, so an unknown agent does not leave the previous agent's
            // data in the order.
            pedido.fieldByName("CODIGO_REPRESENTANTE").setValue(codigo);
            pedido.fieldByName("NOME_FANTASIA_REPRESENTANTE").setValue(fantasia);
            pedido.fieldByName("FORMA_PEDIDO").setValue(forma);
            // The default team is filled in only under filter E and only if the order has no team,
            // so a team already entered is kept.
            if (vazio(Campo("CODIGO_EQUIPE_VENDA")) && vFiltro_digitacao_pedido == u"E") {
                const QString padrao = EquipeVendaPadrao(codigo.toDouble());
                pedido.fieldByName("CODIGO_EQUIPE_VENDA")
                    .setValue(padrao.isEmpty() ? QVariant() : QVariant(padrao));
                // The value was set by code, not typed, so the field's exit handling is called
                // directly.
                dbEquipeVendaExit();
            }
        }
    } else if (editando) {
        // Without an agent the derived fields are emptied, so they cannot describe an agent that
        // was removed.
        for (const char* campo : {"CODIGO_REPRESENTANTE", "NOME_FANTASIA_REPRESENTANTE", "FORMA_PEDIDO"})
            pedido.fieldByName(campo).clear();
    }
    Visualiza_Descontos();
    // Set before the inactive test, so it is true for an inactive agent as well, although that
    // case ends in Abort.
    Agente_OK = !idEntidade.isNull();
    if (Agente_OK && EntidadeAtiva(idEntidade.toDouble()) != 1) {
        ui::Dialogs::messageDlg(QStringLiteral("Atenção! Esse Agente encontra-se inativado no Sistema. Verificar o "
                                               "Cadastro de Entidades! "),
                                ui::mtError, ui::mbOK);
        throw Abort();
    }
}

// Loads the customer first, then its region, then its agents, as each step reads what the one
// before it found. Does nothing without a customer code, without pending changes or when sair is
// set.
void TF_DigitacaoPedidoDetalhe::CarregaClienteAgente() {
    db::Query& pedido = Pedido();
    if (vazio(Campo("CODIGO_ENTIDADE_CLIENTE")) || !RegistroAlterado(&pedido) || sair) return;
    Q_Cliente.close();
    Q_Cliente.open({{QStringLiteral("CODIGO_ENTIDADE"), Campo("CODIGO_ENTIDADE_CLIENTE")},
                    {QStringLiteral("CODIGO_EMPRESA"), Campo("CODIGO_EMPRESA")}});
    if (!Q_Cliente.isEmpty()) {
        pedido.fieldByName("CODIGO_CLIENTE")
            .setValue(Q_Cliente.fieldByName("CODIGO_CLIENTE").value());
        pedido.fieldByName("NOME_CLIENTE")
            .setValue(Q_Cliente.fieldByName("NOME").value());
        v_UF_Cliente = Q_Cliente.fieldByName("UF").asString();
    }
    const QVariant regiao = BuscaValor(QStringLiteral("ZELTA_FIN.CLIENTE"), QStringLiteral("SEQUENCIAL_REGIAO_VENDA"),
                                       QStringLiteral("CODIGO_CLIENTE"), QString(), Campo("CODIGO_CLIENTE").toString());
    // The region is needed to search the agents below, so a customer without one stops here.
    if (vazio(regiao)) {
        ui::Dialogs::messageDlg(QStringLiteral(" Este cliente não tem uma região de venda cadastrada.\r"
                                               " Cadastre uma região para o cliente ou informe uma região \r"
                                               " na tela de seleção de pedidos."),
                                ui::mtInformation, ui::mbOK);
        throw Abort();
    }
    // Must be written before DBEdit1Exit is called below, because that method reads the region
    // back from the order for its check.
    pedido.fieldByName("SEQUENCIAL_REGIAO_VENDA").setValue(regiao);
    pedido.fieldByName("REGIAO_VENDA")
        .setValue(BuscaValor(QStringLiteral("ZELTA_FIN.REGIAO_VENDA"), QStringLiteral("NOME"),
                             QStringLiteral("SEQUENCIAL_REGIAO_VENDA"), QString(), regiao.toString()));
    db::Query agentes(DataBaseName());
    agentes.open(QString::fromUtf8(kSqlAgentesCliente), {{QStringLiteral("SEQUENCIAL_REGIAO_VENDA"), regiao},
                                                         {QStringLiteral("CODIGO_CLIENTE"), Campo("CODIGO_CLIENTE")}});
    if (agentes.isEmpty()) {
        ui::Dialogs::messageDlg(QStringLiteral("Não existe Representante relacionado com este cliente!"), ui::mtWarning,
                                ui::mbOK);
        // A disabled or hidden field cannot take the focus, so the panel receives it instead.
        if (DBEdit4->isEnabled() && DBEdit4->isVisible())
            DBEdit4->setFocus();
        else
            Panel_AgenteCliente->setFocus();
        throw Abort();
    }
    // The count is repeated on each row and taken over distinct agents, so the first row is
    // enough: agents 10 and 20 give two rows, each with 2. With more than one agent the order's
    // agent is left as it is.
    if (!DBEdit1->text().trimmed().isEmpty() && agentes.fieldByName("QTDE_AGENTE").asInteger() == 1) {
        pedido.fieldByName("CODIGO_ENTIDADE_REPRESENTANTE")
            .setValue(agentes.fieldByName("ENTIDADE_REPRESENTANTE").value());
        // Checks the assigned agent and loads its data as if it had been typed. If it throws
        // Abort, DBEdit4Exit does not run.
        DBEdit1Exit();
        DBEdit4Exit();
    }
}

void TF_DigitacaoPedidoDetalhe::b_EquipeVendaClick() {
    if (dbEquipeVenda->isEnabled()) dbEquipeVenda->setFocus();
    const QVariant codigo =
        F_PesquisaGlobal5->Open(QString::fromUtf8(kSqlEquipesUsuario), 1, 2, 3, pgWordSearch, QString());
    // Null means that no team was chosen, and the order is left untouched, not even put into
    // editing.
    if (codigo.isNull()) return;
    db::Query& pedido = Pedido();
    // A field can be set only while the record is being edited. A record already in Edit or Insert
    // keeps its state.
    if (pedido.state() == db::State::Browse) pedido.edit();
    pedido.fieldByName("CODIGO_EQUIPE_VENDA").setValue(codigo);
    // Gives a team chosen in the search the same handling as a typed one.
    dbEquipeVendaExit();
}

} // namespace zelta
