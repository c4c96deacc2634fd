// The order-entry window's customer choice: the customer and agent searches
// and the customer exit, which checks the customer against the agent (and its
// regions), takes its region and, where they can be decided, its default
// category, price table, payment condition and collection species, checks its
// addresses and opens item entry on an order made complete.
#include "orders/U_DigitacaoPedido.h"
#include "orders/U_DigitacaoPedidoDetalhe.h"

#include "frame/C_PesquisaGlobal5.h"
#include "frame/U_ZELTA.h"
#include "platform/core/Exception.h"
#include "platform/core/NumberFormat.h"
#include "platform/ui/NumberText.h"
#include "platform/ui/ControlEvents.h"
#include "platform/ui/Dialogs.h"

#include <QPushButton>
#include <QSet>

namespace zelta {

namespace {

bool vazio(const QVariant& v) { return v.isNull() || v.toString().trimmed().isEmpty(); }

// A whole number typed in a field, 0 when it is not one.
qint64 numeroDigitado(const QString& texto) {
    // toLongLong clears ok for "12A" and also for a value beyond 64 bits, so both give 0, while "
    // 42 " gives 42.
    bool ok = false;
    const qint64 n = texto.trimmed().toLongLong(&ok);
    return ok ? n : 0;
}

// Used only for whether it finds a row. The customer is matched by entity code, falling back to
// the entity's id, and the link must be live. The text ends inside the WHERE clause because
// DBEdit4Exit may append a region condition to it; an ORDER BY here would break that.
const char* const kSqlClienteDoAgente = R"(SELECT /*PRG#270*/ CR.* FROM ZELTA_FIN.CLIENTE_REPRESENTANTE CR,
       ZELTA_FIN.CLIENTE C, ZELTA_VEN.ENTIDADE E
 WHERE CR.CODIGO_CLIENTE = C.CODIGO_CLIENTE
   AND C.ID_ENTIDADE = E.ID_ENTIDADE
   AND CR.CODIGO_REPRESENTANTE = :REPRESENTANTE
   AND NVL(E.CODIGO_ENTIDADE, E.ID_ENTIDADE) = :ENTIDADE_CLIENTE
   AND CR.DATA_EXCLUSAO IS NULL
   AND CR.USUARIO_EXCLUSAO IS NULL)";

// Indexed by vFiltroCategoriaVenda, so the order of the two texts matters. Both put the default
// category first, because aplicaPadroesCliente looks only at the first row for a default, and both
// share the column aliases of the union so that one piece of code can read all of them.
const char* const kSqlCategorias[] = {
    // 0: the agent's categories.
    R"(SELECT /*PRG#270*/ CP.SEQUENCIAL_CATEGORIA_PEDIDO "Código", CP.DESCRICAO "Descrição", NVL(CPR."DEFAULT", 0) "Padrão"
  FROM ZELTA_VEN.CATEGORIA_PEDIDO CP, ZELTA_VEN.CATEGORIA_PEDIDO_REPRESENTANTE CPR
 WHERE CPR.SEQUENCIAL_CATEGORIA_PEDIDO = CP.SEQUENCIAL_CATEGORIA_PEDIDO
   AND CPR.CODIGO_REPRESENTANTE = :CODIGO_REPRESENTANTE
 ORDER BY NVL(CPR."DEFAULT", 0) DESC, NVL(CP.CATEGORIA_DEFAULT, 0) DESC)",
    // 1: the customer's categories.
    R"(SELECT /*PRG#270*/ CP.SEQUENCIAL_CATEGORIA_PEDIDO "Código", CP.DESCRICAO "Descrição", NVL(CPC."DEFAULT", 0) "Padrão"
  FROM ZELTA_VEN.CATEGORIA_PEDIDO CP, ZELTA_VEN.CATEGORIA_PEDIDO_CLIENTE CPC
 WHERE CPC.SEQUENCIAL_CATEGORIA_PEDIDO = CP.SEQUENCIAL_CATEGORIA_PEDIDO
   AND CPC.CODIGO_CLIENTE = :CODIGO_CLIENTE
 ORDER BY NVL(CPC."DEFAULT", 0) DESC, NVL(CP.CATEGORIA_DEFAULT, 0) DESC)",
};

// 2 and 3: both lists, tagged 'R' (agent) and 'C' (customer).
const char* const kSqlCategoriasUniao = R"(SELECT /*PRG#270*/ X.*
  FROM (SELECT DISTINCT 'R' TIPO, CP.SEQUENCIAL_CATEGORIA_PEDIDO "Código", CP.DESCRICAO "Descrição",
               NVL(CPR."DEFAULT", 0) "Padrão", NVL(CP.CATEGORIA_DEFAULT, 0) CATEGORIA_DEFAULT
          FROM ZELTA_VEN.CATEGORIA_PEDIDO CP, ZELTA_VEN.CATEGORIA_PEDIDO_REPRESENTANTE CPR
         WHERE CPR.SEQUENCIAL_CATEGORIA_PEDIDO = CP.SEQUENCIAL_CATEGORIA_PEDIDO
           AND CPR.CODIGO_REPRESENTANTE = :CODIGO_REPRESENTANTE
        UNION
        SELECT DISTINCT 'C' TIPO, CP.SEQUENCIAL_CATEGORIA_PEDIDO, CP.DESCRICAO, NVL(CPC."DEFAULT", 0),
               NVL(CP.CATEGORIA_DEFAULT, 0)
          FROM ZELTA_VEN.CATEGORIA_PEDIDO CP, ZELTA_VEN.CATEGORIA_PEDIDO_CLIENTE CPC
         WHERE CPC.SEQUENCIAL_CATEGORIA_PEDIDO = CP.SEQUENCIAL_CATEGORIA_PEDIDO
           AND CPC.CODIGO_CLIENTE = :CODIGO_CLIENTE) X
 ORDER BY X.TIPO %1, X."Padrão" DESC, X.CATEGORIA_DEFAULT DESC)";

// Ends inside the WHERE clause: aplicaPadroesCliente may add a company condition and then adds the
// ORDER BY. NVL lets a table with a null CANCELADO pass as not cancelled.
const char* const kSqlTabelasCliente = R"(SELECT /*PRG#270*/ T.SEQUENCIAL_TABELA_PRECO, T.NUMERO_TABELA, T.DESCRICAO,
       T.TIPO_QTDE_NEGOCIADA, T.VARIACAO_UNIDADE_VENDIDA
  FROM ZELTA_FIN.CLIENTE_TABELA_PRECO C, ZELTA_VEN.TABELA_PRECO T
 WHERE C.SEQUENCIAL_TABELA_PRECO = T.SEQUENCIAL_TABELA_PRECO
   AND C.CODIGO_CLIENTE = :CODIGO_CLIENTE
   AND NVL(T.CANCELADO, 0) <> 1 )";

// COUNT(1) over() repeats the number of rows on every row: three tables give three rows, each with
// QTDE_TABELA 3. The first row alone thus tells whether the agent has a single table, and the
// count takes in a company condition appended to the WHERE clause.
const char* const kSqlTabelasAgente = R"(SELECT /*PRG#270*/ T.SEQUENCIAL_TABELA_PRECO, T.NUMERO_TABELA, T.DESCRICAO,
       COUNT(1) over() qtde_tabela, T.TIPO_QTDE_NEGOCIADA, T.VARIACAO_UNIDADE_VENDIDA
  FROM ZELTA_VEN.TABELA_PRECO T, ZELTA_VEN.TABELA_PRECO_REPRESENTANTE TP
 WHERE TP.SEQUENCIAL_TABELA_PRECO = T.SEQUENCIAL_TABELA_PRECO
   AND TP.CODIGO_REPRESENTANTE = :CODIGO_REPRESENTANTE
   AND NVL(T.CANCELADO, 0) <> 1 )";

// Conditions of the customer's situation that the order's price table admits.
const char* const kSqlCondicoes =
    R"(SELECT /*PRG#270*/ P.SEQUENCIAL_CONDICAO_PAGAMENTO, P.CODIGO_CONDICAO_PAGAMENTO, P.DESCRICAO
  FROM ZELTA_FIN.CLIENTE C, ZELTA_FIN.CONDICAO_SITUACAO S, ZELTA_VEN.CONDICAO_PAGAMENTO P
 WHERE S.SEQUENCIAL_SITUACAO_CLIENTE = C.SEQUENCIAL_SITUACAO_CLIENTE
   AND P.SEQUENCIAL_CONDICAO_PAGAMENTO = S.SEQUENCIAL_CONDICAO_PAGAMENTO
   AND C.CODIGO_CLIENTE = :CODIGO_CLIENTE
   AND EXISTS (SELECT 1 FROM ZELTA_VEN.TABELA_PRECO T
                WHERE T.NUMERO_TABELA = :NUMERO_TABELA
                  AND (T.TIPO_PRECO = 'UN'
                       OR (T.TIPO_PRECO = 'CA' AND EXISTS (SELECT 1 FROM ZELTA_VEN.TABELA_PRECO_CONDICAO TC
                             WHERE TC.SEQUENCIAL_TABELA_PRECO = T.SEQUENCIAL_TABELA_PRECO
                               AND TC.SEQUENCIAL_CONDICAO_PAGAMENTO = P.SEQUENCIAL_CONDICAO_PAGAMENTO))
                       OR (T.TIPO_PRECO = 'CO' AND EXISTS (SELECT 1 FROM ZELTA_VEN.ITEM_PRECO IP
                             WHERE IP.SEQUENCIAL_TABELA_PRECO = T.SEQUENCIAL_TABELA_PRECO
                               AND IP.SEQUENCIAL_CONDICAO_PAGAMENTO = P.SEQUENCIAL_CONDICAO_PAGAMENTO)))))";

// The package function filters the species by the order's payment condition, so the condition must
// be on the order before this runs. Sorting by PADRAO puts the default on the first row, the one
// copiaEspecie copies.
const char* const kSqlEspeciesCliente = R"(SELECT /*PRG#270*/ E.ID_ESPECIE_COBRANCA, E.DESCRICAO, E.TIPO,
       E.VALIDA_MINIMO_PARCELAS, E.VALOR_MINIMO_PARCELA, NVL(EC.PADRAO, 0) PADRAO
  FROM ZELTA_FIN.ESPECIE_COBRANCA E, ZELTA_FIN.ESPECIE_COBRANCA_CLIENTE EC
 WHERE EC.ID_ESPECIE_COBRANCA = E.ID_ESPECIE_COBRANCA
   AND EC.CODIGO_CLIENTE = :CODIGO_CLIENTE
   AND ZELTA_FIN.PKG_ESPECIE_COBRANCA.ESPECIE_COBRANCA_PERMITIDA(E.ID_ESPECIE_COBRANCA, :SEQUENCIAL_CONDICAO_PAGAMENTO) = 1
 ORDER BY NVL(EC.PADRAO,0) DESC)";

const char* const kSqlEspeciesAgente = R"(SELECT /*PRG#270*/ E.ID_ESPECIE_COBRANCA, E.DESCRICAO, E.TIPO,
       E.VALIDA_MINIMO_PARCELAS, E.VALOR_MINIMO_PARCELA
  FROM ZELTA_FIN.ESPECIE_COBRANCA E, ZELTA_FIN.ESPECIE_COBRANCA_REPRES ECR
 WHERE ECR.ID_ESPECIE_COBRANCA = E.ID_ESPECIE_COBRANCA
   AND ECR.CODIGO_REPRESENTANTE = :CODIGO_REPRESENTANTE)";

// The address of the entity with the customer's code, and the customer's own.
const char* const kSqlEnderecoEntidade =
    R"(SELECT /*PRG#270*/ E.CEP, CE.CODIGO_CIDADE, CI.NOME, CI.CODIGO_MUNICIPIO_IBGE
  FROM ZELTA_VEN.ENTIDADE E, ZELTA_FIN.CLIENTE CL, ZELTA_FIN.CEP CE, ZELTA_FIN.CIDADE CI
 WHERE CL.ID_ENTIDADE = E.ID_ENTIDADE
   AND NVL(E.CODIGO_ENTIDADE, E.ID_ENTIDADE) = :CODIGO_CLIENTE
   AND CE.CEP (+) = E.CEP
   AND CI.CODIGO_CIDADE (+) = CE.CODIGO_CIDADE)";
// Two postal codes come back. CL.CEP is what the customer's record holds; CEP_JUNCAO is null also
// when that code has no row in the CEP table. The outer joins keep the customer's row, so a gap
// shows as a null column that a message can name, not as an empty result.
const char* const kSqlEnderecoCliente = R"(SELECT /*PRG#270*/ CE.CEP CEP_JUNCAO, CL.CEP, CE.CODIGO_CIDADE, CI.NOME,
       CI.CODIGO_MUNICIPIO_IBGE
  FROM ZELTA_FIN.CLIENTE CL, ZELTA_FIN.CEP CE, ZELTA_FIN.CIDADE CI
 WHERE CL.CODIGO_CLIENTE = :CODIGO_CLIENTE
   AND CE.CEP (+) = CL.CEP
   AND CI.CODIGO_CIDADE (+) = CE.CODIGO_CIDADE)";

} // namespace

void TF_DigitacaoPedidoDetalhe::montaCliente() {
    auto* grade = qobject_cast<QGridLayout*>(Panel_AgenteCliente->layout());
    b_representante =
        new ui::SpeedButton(QStringLiteral("b_representante"), QStringLiteral("..."), Panel_AgenteCliente);
    B_Cliente = new ui::SpeedButton(QStringLiteral("B_Cliente"), QStringLiteral("..."), Panel_AgenteCliente);
    if (grade) {
        grade->addWidget(b_representante, 0, 3);
        grade->addWidget(B_Cliente, 1, 3);
    }
    ui::bindClick(b_representante, this, [this](QObject*) { b_representanteClick(); });
    ui::bindClick(B_Cliente, this, [this](QObject*) { B_ClienteClick(); });
    ui::bindExit(DBEdit4, this, [this](QObject*) { DBEdit4Exit(); });
}

// Writes a field of the order if the order has it and does nothing for an unknown name, so a
// misspelt one raises no error here. It does not look at the dataset's state: the caller has to
// see to it that the order is in edit or insert. An empty QVariant is passed to clear a field.
void TF_DigitacaoPedidoDetalhe::escreve(const char* campo, const QVariant& valor) {
    if (db::Field* f = Pedido().findField(QString::fromLatin1(campo))) f->setValue(valor);
}

// Fills the order from its customer's entity code: code, name, state, region and, where only one
// fits, the agent. B_ClienteClick uses it in its cases 1 and 2, and DBEdit4Exit when no agent is
// on the order. It does not check the customer against an agent; DBEdit4Exit does that.
void TF_DigitacaoPedidoDetalhe::PreencheClienteRepresentante() {
    db::Query& pedido = Pedido();
    if (pedido.state() != db::State::Edit && pedido.state() != db::State::Insert) return;
    Q_Cliente.close();
    Q_Cliente.open({{QStringLiteral("CODIGO_ENTIDADE"), Campo("CODIGO_ENTIDADE_CLIENTE")},
                    {QStringLiteral("CODIGO_EMPRESA"), Campo("CODIGO_EMPRESA")}});
    // An unknown code leaves the order's customer fields as they are, where aplicaPadroesCliente
    // would clear them.
    if (Q_Cliente.isEmpty()) return;
    escreve("CODIGO_CLIENTE", Q_Cliente.fieldByName("CODIGO_CLIENTE").value());
    escreve("NOME_CLIENTE", Q_Cliente.fieldByName("NOME").value());
    v_UF_Cliente = Q_Cliente.fieldByName("UF").asString();
    const QVariant regiao = BuscaValor(QStringLiteral("ZELTA_FIN.CLIENTE"), QStringLiteral("SEQUENCIAL_REGIAO_VENDA"),
                                       QStringLiteral("CODIGO_CLIENTE"), QString(), Campo("CODIGO_CLIENTE").toString());
    if (vazio(regiao)) return;
    escreve("SEQUENCIAL_REGIAO_VENDA", regiao);
    escreve("REGIAO_VENDA", BuscaValor(QStringLiteral("ZELTA_FIN.REGIAO_VENDA"), QStringLiteral("NOME"),
                                       QStringLiteral("SEQUENCIAL_REGIAO_VENDA"), QString(), regiao.toString()));
    // The customer's only agent of its region becomes the order's.
    const QVariant agente = db::Query::scalar(
        QStringLiteral(
            "SELECT MAX(NVL(ER.CODIGO_ENTIDADE, ER.ID_ENTIDADE)) FROM ZELTA_FIN.CLIENTE_REPRESENTANTE CR, "
            "       ZELTA_VEN.REPRESENTANTE R, ZELTA_VEN.ENTIDADE ER, ZELTA_FIN.REGIAO_REPRESENTANTE RR "
            " WHERE CR.CODIGO_CLIENTE = :CLIENTE AND CR.DATA_EXCLUSAO IS NULL AND CR.USUARIO_EXCLUSAO IS NULL "
            "   AND R.CODIGO_REPRESENTANTE = CR.CODIGO_REPRESENTANTE AND ER.ID_ENTIDADE = R.ID_ENTIDADE "
            "   AND RR.CODIGO_REPRESENTANTE = R.CODIGO_REPRESENTANTE AND RR.SEQUENCIAL_REGIAO_VENDA = :REGIAO "
            "HAVING COUNT(DISTINCT R.CODIGO_REPRESENTANTE) = 1"),
        {{QStringLiteral("CLIENTE"), Campo("CODIGO_CLIENTE")}, {QStringLiteral("REGIAO"), regiao}}, QVariant(),
        DataBaseName());
    // HAVING lets a row through only for exactly one distinct agent. With agents 10 and 20 in the
    // region the count is 2, no row comes back, and the order stays without an agent for the user
    // to choose.
    if (!vazio(agente)) {
        escreve("CODIGO_ENTIDADE_REPRESENTANTE", agente);
        DBEdit1Exit();
    }
}

// Opens the customer search with a filter chosen from the mode, the agent and the region. caso 1
// is the plain mode, narrowed to the agent if there is one; 2 is region mode without an agent and
// adds no filter; 3 uses the agent and the order's region; 4 uses the agent and all of its
// regions.
void TF_DigitacaoPedidoDetalhe::B_ClienteClick() {
    if (DBEdit4->isEnabled()) DBEdit4->setFocus();
    QString sql = QStringLiteral(
        "SELECT DISTINCT NVL(E.CODIGO_ENTIDADE, E.ID_ENTIDADE) \"Código\", C.NOME_FANTAZIA \"Fantasia\", "
        "       E.NOME \"Razão Social\", E.CPF_CNPJ \"CNPJ\" "
        "  FROM ZELTA_FIN.CLIENTE C, ZELTA_FIN.CLIENTE_REPRESENTANTE CR, ZELTA_VEN.ENTIDADE E "
        " WHERE CR.CODIGO_CLIENTE = C.CODIGO_CLIENTE AND C.ID_ENTIDADE = E.ID_ENTIDADE ");
    QList<std::pair<QString, QVariant>> binds;
    const bool regiaoModo = vFiltro_digitacao_pedido == u"R";
    const QVariant regiao = Campo("SEQUENCIAL_REGIAO_VENDA");
    const bool temRegiao = !vazio(regiao) && regiao.toDouble() != 0;
    // The order holds the agent under two codes. The agent search returns the entity code, kept in
    // CODIGO_ENTIDADE_REPRESENTANTE; the links to customers use CODIGO_REPRESENTANTE, which is
    // what is bound here.
    const QVariant agente = QVariant(numeroDigitado(Campo("CODIGO_REPRESENTANTE").toString()));
    int caso = 1;
    if (!regiaoModo) {
        if (!vazio(Campo("CODIGO_REPRESENTANTE"))) {
            sql += QStringLiteral(
                " AND CR.CODIGO_REPRESENTANTE = :REPRESENTANTE AND CR.DATA_EXCLUSAO IS NULL "
                " AND CR.USUARIO_EXCLUSAO IS NULL ");
            binds.append({QStringLiteral("REPRESENTANTE"), agente});
        }
    } else if (vazio(Campo("CODIGO_ENTIDADE_REPRESENTANTE"))) {
        caso = 2;
    } else if (temRegiao) {
        caso = 3;
        sql += QStringLiteral(
            " AND CR.CODIGO_REPRESENTANTE = :REPRESENTANTE AND CR.DATA_EXCLUSAO IS NULL "
            " AND CR.USUARIO_EXCLUSAO IS NULL AND C.SEQUENCIAL_REGIAO_VENDA IN (:REGIAO) ");
        binds.append({QStringLiteral("REPRESENTANTE"), agente});
        binds.append({QStringLiteral("REGIAO"), regiao});
    } else {
        caso = 4;
        // CLAUSULA_IN has to be filled before the search opens, because the SQL reads the agent's
        // regions from key 2 of that table.
        preencheRegioesDoAgente(agente);
        sql += QStringLiteral(
            " AND C.SEQUENCIAL_REGIAO_VENDA IN (SELECT NUMERO FROM ZELTA.CLAUSULA_IN WHERE CHAVE = 2) "
            " AND CR.CODIGO_REPRESENTANTE = :REPRESENTANTE AND CR.DATA_EXCLUSAO IS NULL "
            " AND CR.USUARIO_EXCLUSAO IS NULL ");
        binds.append({QStringLiteral("REPRESENTANTE"), agente});
    }
    sql += QStringLiteral(" ORDER BY 2");
    const QVariant codigo = F_PesquisaGlobal5->Open(sql, binds, 1, 2, 3, pgWordSearch, QString());
    if (codigo.isNull()) return;
    db::Query& pedido = Pedido();
    if (pedido.state() == db::State::Browse) pedido.edit();
    escreve("CODIGO_ENTIDADE_CLIENTE", codigo);
    // Cases 1 and 2 may have no agent yet, so the customer's data are filled first and the agent
    // deduced from them where possible. In 3 and 4 the agent is known and the full exit runs, with
    // its check and defaults.
    if (caso <= 2)
        PreencheClienteRepresentante();
    else
        DBEdit4Exit();
}

// Outside region mode the list comes from the sales teams of the database user; in region mode it
// comes from the sales regions. depoisCliente says whether the customer must be checked again with
// the new agent, which in region mode has no point while the order has no customer.
void TF_DigitacaoPedidoDetalhe::b_representanteClick() {
    if (DBEdit1->isEnabled()) DBEdit1->setFocus();
    QString sql;
    QList<std::pair<QString, QVariant>> binds;
    bool depoisCliente = true;
    if (vFiltro_digitacao_pedido != u"R") {
        sql = QStringLiteral(
            "SELECT DISTINCT NVL(E.CODIGO_ENTIDADE, E.ID_ENTIDADE) \"Código\", NVL(R.NOME_FANTASIA, R.NOME) "
            "\"Nome Fantasia\", NVL(R.RAZAO_SOCIAL, E.NOME) \"Razão Social\" "
            "  FROM ZELTA_VEN.ENTIDADE E, ZELTA_VEN.REPRESENTANTE R, ZELTA_VEN.EQUIPE_VENDA_MEMBRO M, "
            "       ZELTA_VEN.EQUIPE_VENDA_USUARIO U, ZELTA_VEN.EQUIPE_VENDA EQP "
            " WHERE R.ID_ENTIDADE = E.ID_ENTIDADE AND M.CODIGO_REPRESENTANTE = R.CODIGO_REPRESENTANTE "
            "   AND U.ID_EQUIPE_VENDA = M.ID_EQUIPE_VENDA AND EQP.ID_EQUIPE_VENDA = M.ID_EQUIPE_VENDA "
            "   AND U.USERNAME = USER ");
        const QString equipe = Campo("CODIGO_EQUIPE_VENDA").toString().trimmed();
        if (!equipe.isEmpty() && equipe != u"0") {
            sql += QStringLiteral(" AND EQP.CODIGO_EQUIPE_VENDA = :EQUIPE ");
            binds.append({QStringLiteral("EQUIPE"), equipe});
        }
    } else {
        // The list covers the regions of other users only if the permission query is open, has a
        // row and grants it. In any other case, a missing browser included, the search stays with
        // the user's own regions.
        const bool veTodos =
            Navegador && Navegador->Q_VerificaPermissao.active() && !Navegador->Q_VerificaPermissao.isEmpty() &&
            Navegador->Q_VerificaPermissao.fieldByName("VISUALIZAR_PEDIDOS").asInteger() != 0;
        sql = QStringLiteral(
            "SELECT DISTINCT NVL(E.CODIGO_ENTIDADE, E.ID_ENTIDADE) \"Código\", NVL(R.NOME_FANTASIA, R.NOME) "
            "\"Nome Fantasia\" "
            "  FROM ZELTA_VEN.REPRESENTANTE R, ZELTA_VEN.ENTIDADE E, ZELTA_FIN.REGIAO_REPRESENTANTE RR, "
            "       ZELTA_FIN.REGIAO_VENDA RV, ZELTA_FIN.REGIAO_USUARIO RU "
            " WHERE R.ID_ENTIDADE = E.ID_ENTIDADE AND RR.CODIGO_REPRESENTANTE = R.CODIGO_REPRESENTANTE "
            "   AND RV.SEQUENCIAL_REGIAO_VENDA = RR.SEQUENCIAL_REGIAO_VENDA "
            "   AND RU.SEQUENCIAL_REGIAO_VENDA = RV.SEQUENCIAL_REGIAO_VENDA ");
        if (!veTodos) sql += QStringLiteral(" AND RU.USUARIO = USER ");
        const QVariant regiao = Campo("SEQUENCIAL_REGIAO_VENDA");
        if (!vazio(regiao) && regiao.toDouble() != 0) {
            sql += QStringLiteral(" AND RV.SEQUENCIAL_REGIAO_VENDA = :REGIAO ");
            binds.append({QStringLiteral("REGIAO"), regiao});
        }
        if (!vazio(Campo("CODIGO_ENTIDADE_CLIENTE"))) {
            sql += QStringLiteral(
                " AND EXISTS (SELECT 1 FROM ZELTA_FIN.CLIENTE_REPRESENTANTE CR, ZELTA_FIN.CLIENTE C, "
                "  ZELTA_VEN.ENTIDADE EC WHERE CR.CODIGO_REPRESENTANTE = R.CODIGO_REPRESENTANTE "
                "  AND C.CODIGO_CLIENTE = CR.CODIGO_CLIENTE AND EC.ID_ENTIDADE = C.ID_ENTIDADE "
                "  AND NVL(EC.CODIGO_ENTIDADE, EC.ID_ENTIDADE) = :CLIENTE "
                "  AND CR.DATA_EXCLUSAO IS NULL AND CR.USUARIO_EXCLUSAO IS NULL) ");
            binds.append({QStringLiteral("CLIENTE"), Campo("CODIGO_ENTIDADE_CLIENTE")});
        } else {
            depoisCliente = false;
        }
    }
    sql += QStringLiteral(" ORDER BY 2");
    const QVariant codigo = F_PesquisaGlobal5->Open(sql, binds, 1, 2, 3, pgWordSearch, QString());
    if (codigo.isNull()) return;
    db::Query& pedido = Pedido();
    if (pedido.state() == db::State::Browse) pedido.edit();
    escreve("CODIGO_ENTIDADE_REPRESENTANTE", codigo);
    // The agent's exit goes first because DBEdit4Exit reads the agent's codes from the order to
    // check the customer.
    DBEdit1Exit();
    if (depoisCliente) DBEdit4Exit();
}

// Loads the agent's regions into CLAUSULA_IN under key 2, the list that both the customer search
// and the customer check read. Clearing comes first, so that regions of a previous agent do not
// let its customers through.
void TF_DigitacaoPedidoDetalhe::preencheRegioesDoAgente(const QVariant& agente) {
    LimpaClausulaIn(2);
    db::Query regioes(DataBaseName());
    regioes.open(QStringLiteral(" SELECT /*PRG#270*/ distinct(sequencial_regiao_venda) sequencial_regiao_venda "
                                "   FROM ZELTA_FIN.REGIAO_REPRESENTANTE RR "
                                "  WHERE codigo_representante = :representante "),
                 {{QStringLiteral("representante"), agente}});
    // An agent without regions gets the single entry 0, so the list then matches only customers
    // whose region is 0.
    if (regioes.isEmpty()) InsereClausulaIn(2, 0);
    for (regioes.first(); !regioes.eof(); regioes.next())
        InsereClausulaIn(2, regioes.fieldByName("SEQUENCIAL_REGIAO_VENDA").asFloat());
}

// Copies the row the dataset stands on, so the caller must have placed it; both species queries
// select the columns read here. With VALIDA_MINIMO_PARCELAS at 1 the minimum instalment is written
// as money text, otherwise as "Não há". EspeciePagamento_OK is left to the caller, because a
// species copied as a mere proposal does not settle it.
void TF_DigitacaoPedidoDetalhe::copiaEspecie(db::DataSet& especie) {
    escreve("ID_ESPECIE_COBRANCA", especie.fieldByName("ID_ESPECIE_COBRANCA").value());
    escreve("DESCRICAO_ESPECIE_COBRANCA", especie.fieldByName("DESCRICAO").value());
    escreve("TIPO_ESPECIE_COBRANCA", especie.fieldByName("TIPO").value());
    escreve("DESCR_VALOR_MIN_PARCELA",
            especie.fieldByName("VALIDA_MINIMO_PARCELAS").asInteger() == 1
                ? ui::valueText(ui::ValueKind::Money, especie.fieldByName("VALOR_MINIMO_PARCELA").asDecimal())
                : QStringLiteral("Não há"));
}

// Checks the customer against the agent, applies the defaults and refreshes what depends on the
// customer. The field's exit and both searches lead here, so it must cope with an order that did
// not change: the check and the defaults are then skipped, and the refresh and the inactive test
// remain. A refusal ends in Abort, which skips the steps after it.
void TF_DigitacaoPedidoDetalhe::DBEdit4Exit() {
    db::Query& pedido = Pedido();
    const bool editando = pedido.state() == db::State::Edit || pedido.state() == db::State::Insert;
    // 1. An emptied customer field clears the customer and nothing else.
    if (DBEdit4->text().trimmed().isEmpty() && vazio(Campo("CODIGO_ENTIDADE_CLIENTE"))) {
        if (editando) {
            escreve("CODIGO_CLIENTE", QVariant());
            escreve("NOME_CLIENTE", QVariant());
            v_UF_Cliente.clear();
        }
        return;
    }
    // 2. The customer's agent, when none was typed.
    if (vazio(Campo("CODIGO_ENTIDADE_REPRESENTANTE")) && RegistroAlterado(&pedido)) PreencheClienteRepresentante();
    // 3.
    vcodClienteNovo = Campo("CODIGO_ENTIDADE_CLIENTE");
    const bool mudou = RegistroAlterado(&pedido);
    // Step 2 may just have supplied the agent, so the codes are read afresh here. If it found
    // none, the customer goes on without check or defaults until an agent is chosen, whose search
    // calls this method again.
    if (!vazio(Campo("CODIGO_ENTIDADE_REPRESENTANTE")) && !vazio(Campo("CODIGO_ENTIDADE_CLIENTE")) && mudou) {
        // 4. The customer must be the agent's (and of its region in region mode).
        QString sql = QString::fromUtf8(kSqlClienteDoAgente);
        Parametros binds{{QStringLiteral("REPRESENTANTE"), Campo("CODIGO_REPRESENTANTE")},
                         {QStringLiteral("ENTIDADE_CLIENTE"), Campo("CODIGO_ENTIDADE_CLIENTE")}};
        const QVariant regiao = Campo("SEQUENCIAL_REGIAO_VENDA");
        const bool regiaoModo = vFiltro_digitacao_pedido == u"R";
        if (regiaoModo) {
            // For an unchanged customer the region on the order must still fit. For a new one that
            // region may belong to the previous customer, so any region of the agent is accepted
            // and step 7 then takes the new customer's own.
            if (!vazio(regiao) && regiao.toDouble() != 0 &&
                vcodClienteNovo.toString() == vcodClienteAntigo.toString()) {
                sql += QStringLiteral("\n    AND C.SEQUENCIAL_REGIAO_VENDA IN (:SEQUENCIAL_REGIAO_VENDA)");
                binds.append({QStringLiteral("SEQUENCIAL_REGIAO_VENDA"), regiao});
            } else {
                preencheRegioesDoAgente(Campo("CODIGO_REPRESENTANTE"));
                sql += QStringLiteral(
                    "\n    AND C.SEQUENCIAL_REGIAO_VENDA IN (SELECT NUMERO FROM ZELTA.CLAUSULA_IN WHERE CHAVE = 2) ");
            }
        }
        db::Query q(DataBaseName());
        abreCom(q, sql, binds);
        if (q.isEmpty()) {
            ui::Dialogs::messageDlg(regiaoModo
                                        ? QStringLiteral("Este Cliente não é deste Representante ou o Cliente não "
                                                         "pertence a Região de Venda informada!")
                                        : QStringLiteral("Este Cliente não é deste Representante!"),
                                    ui::mtWarning, ui::mbOK);
            // In region mode the refused code is taken off the order; otherwise it stays in the
            // field to be corrected.
            if (regiaoModo) escreve("CODIGO_ENTIDADE_CLIENTE", QVariant());
            if (DBEdit4->isEnabled()) DBEdit4->setFocus();
            throw Abort();
        }
        // 5.
        if (!sair) aplicaPadroesCliente();
    }
    // 15, 16.
    AtualizaQuantidadeNegociada();
    Visualiza_Descontos();
    // Compared as text, so a null and an empty code count as the same customer. Only a real change
    // resets the credit-limit flag and looks up the default freight mode again.
    if (vcodClienteAntigo.toString() != vcodClienteNovo.toString()) {
        vExecutouAtualizacaoLimiteCredCliente = false;
        buscaModalidadeFretePadrao();
    }
    if (!vazio(Campo("CODIGO_ENTIDADE_CLIENTE"))) AtualizaSituacaoCliente();
    // 17. An inactive customer is refused.
    if (Cliente_OK) {
        const QVariant entidade =
            BuscaValor(QStringLiteral("zelta_fin.cliente"), QStringLiteral("id_entidade"),
                       QStringLiteral("codigo_cliente"), QString(), Campo("CODIGO_CLIENTE").toString());
        // Only an answer of 1 passes. The test stands outside the change check, so with Cliente_OK
        // set an inactive customer is refused on an unaltered order too.
        if (EntidadeAtiva(entidade.toDouble()) != 1) {
            ui::Dialogs::messageDlg(
                QStringLiteral("Atenção! Esse Cliente encontra-se inativado no Sistema. Verificar o "
                               "Cadastro de Entidades! "),
                ui::mtError, ui::mbOK);
            throw Abort();
        }
    }
}

// Steps 6 to 14 feed one another and must keep their order: region and category need the
// customer's code, the payment conditions need the price table, and the customer's species need
// the payment condition. Where nothing is left to decide, a step also raises its _OK flag, and the
// last step reads those flags. An Abort midway does not undo the values already written to the
// order.
void TF_DigitacaoPedidoDetalhe::aplicaPadroesCliente() {
    db::Query& pedido = Pedido();
    const bool novo = pedido.state() == db::State::Insert;
    // 6. The customer's code, name and state.
    escreve("ID_ESPECIE_COBRANCA", QVariant());
    Q_Cliente.close();
    Q_Cliente.open({{QStringLiteral("CODIGO_ENTIDADE"), Campo("CODIGO_ENTIDADE_CLIENTE")},
                    {QStringLiteral("CODIGO_EMPRESA"), Campo("CODIGO_EMPRESA")}});
    const bool temCliente = !Q_Cliente.isEmpty();
    escreve("CODIGO_CLIENTE",
            temCliente ? Q_Cliente.fieldByName("CODIGO_CLIENTE").value() : QVariant());
    escreve("NOME_CLIENTE", temCliente ? Q_Cliente.fieldByName("NOME").value() : QVariant());
    v_UF_Cliente = temCliente ? Q_Cliente.fieldByName("UF").asString() : QString();
    // The export tab, which holds the port of origin, shows only for a customer whose state is EX.
    PageControl1->setTabVisible(PageControl1->indexOf(Tab_Exp), v_UF_Cliente == u"EX");
    if (temCliente) {
        ExibeLimitesRede();
        Label20->setText(Q_Cliente.fieldByName("TIPO_LIMITE_PEDIDO").asString() == u"D"
                             ? QStringLiteral("Limite p/ Dia")
                             : QStringLiteral("Limite p/ Pedido"));
    }
    Visualiza_Descontos();
    Cliente_OK = true;
    ConfiguraLocalEntrega();

    // 7. Region: kept for an unchanged customer, else the customer's.
    const QVariant regiaoPedido = Campo("SEQUENCIAL_REGIAO_VENDA");
    if (vazio(regiaoPedido) || regiaoPedido.toDouble() == 0 ||
        vcodClienteNovo.toString() != vcodClienteAntigo.toString()) {
        const QVariant regiao =
            BuscaValor(QStringLiteral("ZELTA_FIN.CLIENTE"), QStringLiteral("SEQUENCIAL_REGIAO_VENDA"),
                       QStringLiteral("CODIGO_CLIENTE"), QString(), Campo("CODIGO_CLIENTE").toString());
        if (vazio(regiao)) {
            ui::Dialogs::messageDlg(QStringLiteral(" Este cliente não tem uma região de venda cadastrada.\r"
                                                   " Cadastre uma região para o cliente ou informe uma região \r"
                                                   " na tela de seleção de pedidos."),
                                    ui::mtInformation, ui::mbOK);
            throw Abort();
        }
        escreve("SEQUENCIAL_REGIAO_VENDA", regiao);
        escreve("REGIAO_VENDA", BuscaValor(QStringLiteral("ZELTA_FIN.REGIAO_VENDA"), QStringLiteral("NOME"),
                                           QStringLiteral("SEQUENCIAL_REGIAO_VENDA"), QString(), regiao.toString()));
    }

    // 8. Category.
    {
        db::Query q(DataBaseName());
        const Parametros binds{{QStringLiteral("CODIGO_REPRESENTANTE"), Campo("CODIGO_REPRESENTANTE")},
                               {QStringLiteral("CODIGO_CLIENTE"), Campo("CODIGO_CLIENTE")}};
        // 0 reads the agent's list and 1 the customer's. 2 sorts the union by TIPO descending,
        // which puts 'R' before 'C' and so prefers the agent's; any other value sorts ascending
        // and prefers the customer's.
        const int filtro = vFiltroCategoriaVenda;
        if (filtro == 0 || filtro == 1)
            abreCom(q, QString::fromUtf8(kSqlCategorias[filtro]), {binds[filtro == 0 ? 0 : 1]});
        else
            abreCom(q,
                    QString::fromUtf8(kSqlCategoriasUniao)
                        .arg(filtro == 2 ? QStringLiteral("DESC") : QStringLiteral("ASC")),
                    binds);
        const bool semCategoria =
            vazio(Campo("SEQUENCIAL_CATEGORIA_PEDIDO")) || Campo("SEQUENCIAL_CATEGORIA_PEDIDO").toDouble() == 0;
        // The number of distinct categories in the list.
        QSet<QString> categorias;
        // Counted as a set because the union can list one category twice, tagged 'R' and 'C': two
        // rows but one code, hence still a sole choice. The loop ends past the last row, so the
        // cursor goes back to the first before it is read.
        for (q.first(); !q.eof(); q.next()) categorias.insert(q.fieldByName("Código").asString());
        q.first();
        // Only the first row is tested for the default mark, and TIPO sorts ahead of that mark.
        // With filter 2, two unmarked agent categories and a marked customer category, the first
        // row is an 'R' row with 0, so nothing is proposed. An existing order that has a category
        // keeps it.
        if (!q.isEmpty() && (categorias.size() == 1 || q.fieldByName("Padrão").asInteger() == 1) &&
            (novo || semCategoria)) {
            escreve("SEQUENCIAL_CATEGORIA_PEDIDO", q.fieldByName("Código").value());
            escreve("DESCRICAO_CATEGORIA", q.fieldByName("Descrição").value());
            ConfiguraAbasCategoria();
        }
        // Judged from the field, not from whether a default was found, so a category chosen
        // earlier also counts.
        Categoria_OK =
            !vazio(Campo("SEQUENCIAL_CATEGORIA_PEDIDO")) && Campo("SEQUENCIAL_CATEGORIA_PEDIDO").toDouble() != 0;
    }

    // 9. Price table, for customers without commercial sections.
    if (temCliente && Q_Cliente.fieldByName("TEM_SECAO").asInteger() == 0) {
        // With no sections there is none to ask for. For a customer with sections this whole step
        // is skipped, and the table comes from DBEdit9Exit instead.
        Secao_OK = true;
        auto copiaTabela = [&](db::DataSet& t) {
            escreve("SEQUENCIAL_TABELA_PRECO", t.fieldByName("SEQUENCIAL_TABELA_PRECO").value());
            escreve("NUMERO_TABELA", t.fieldByName("NUMERO_TABELA").value());
            escreve("DESCRICAO_TABELA_PRECO", t.fieldByName("DESCRICAO").value());
            escreve("TIPO_QTDE_NEGOCIADA", t.fieldByName("TIPO_QTDE_NEGOCIADA").value());
            escreve("VARIACAO_UNIDADE_VENDIDA", t.fieldByName("VARIACAO_UNIDADE_VENDIDA").value());
            const QString tipo = t.fieldByName("TIPO_QTDE_NEGOCIADA").asString();
            const int variacao = int(t.fieldByName("VARIACAO_UNIDADE_VENDIDA").asInteger());
            if (Navegador) {
                Navegador->vExibirQtdeNegociadaMixProduto = tipo == u"P" && variacao == 1;
                Navegador->vQtdeNegociadaPorItem = tipo == u"I" && variacao == 1;
            }
            TabelaPreco_OK = true;
        };
        auto travaTabela = [&](bool travada) {
            DBEdit5->setEnabled(!travada);
            B_TabelaPreco->setEnabled(!travada);
        };
        QString sql = QString::fromUtf8(kSqlTabelasCliente);
        Parametros binds{{QStringLiteral("CODIGO_CLIENTE"), Campo("CODIGO_CLIENTE")}};
        const bool descentralizada =
            Navegador && !Navegador->Q_Parametros.isEmpty() &&
            Navegador->Q_Parametros.fieldByName("TABELA_PRECO_DESCENTRALIZADA").asInteger() == 1;
        if (descentralizada) {
            sql += QStringLiteral(" AND T.CODIGO_EMPRESA = :CODIGO_EMPRESA ");
            binds.append({QStringLiteral("CODIGO_EMPRESA"), Campo("CODIGO_EMPRESA")});
        }
        sql += QStringLiteral(" ORDER BY NVL(C.PADRAO,0) DESC ");
        db::Query t(DataBaseName());
        abreCom(t, sql, binds);
        if (!t.isEmpty()) {
            copiaTabela(t);
            // A single table leaves nothing to choose, so the field is locked. With two or more
            // the first row, the default if one is marked, is proposed and can be changed.
            travaTabela(t.rowCount() < 2);
        } else {
            travaTabela(false);
        }
        // The agent's table is a fallback for an order that has no number at this point; a number
        // kept from before prevents it too.
        if (vazio(Campo("NUMERO_TABELA"))) {
            QString sqlAgente = QString::fromUtf8(kSqlTabelasAgente);
            Parametros bindsAgente{{QStringLiteral("CODIGO_REPRESENTANTE"), Campo("CODIGO_REPRESENTANTE")}};
            if (descentralizada) {
                sqlAgente += QStringLiteral(" AND T.CODIGO_EMPRESA = :CODIGO_EMPRESA ");
                bindsAgente.append({QStringLiteral("CODIGO_EMPRESA"), Campo("CODIGO_EMPRESA")});
            }
            db::Query a(DataBaseName());
            abreCom(a, sqlAgente, bindsAgente);
            // Several agent tables match neither branch: none is proposed and the controls keep
            // the setting made above.
            if (!a.isEmpty() && a.fieldByName("QTDE_TABELA").asInteger() == 1) {
                copiaTabela(a);
                travaTabela(true);
            } else if (a.isEmpty()) {
                travaTabela(false);
            }
        }
    }

    // 10. Payment condition.
    {
        db::Query c(DataBaseName());
        const Parametros binds{{QStringLiteral("CODIGO_CLIENTE"), Campo("CODIGO_CLIENTE")},
                               {QStringLiteral("NUMERO_TABELA"), Campo("NUMERO_TABELA").toString()}};
        abreCom(c, QString::fromUtf8(kSqlCondicoes), binds);
        auto copia = [&](db::DataSet& q) {
            escreve("CODIGO_CONDICAO_PAGAMENTO", q.fieldByName("CODIGO_CONDICAO_PAGAMENTO").value());
            escreve("DESCRICAO_CONDICAO_PAGAMENTO", q.fieldByName("DESCRICAO").value());
            escreve("SEQUENCIAL_CONDICAO_PAGAMENTO",
                    q.fieldByName("SEQUENCIAL_CONDICAO_PAGAMENTO").value());
        };
        auto* condicao = findChild<QWidget*>(QStringLiteral("DBEdit6"));
        // A sole admitted condition is copied, locked and settled. Otherwise the principal one, if
        // any, is only proposed: the field is open and CondicaoPagamento_OK is not raised here, so
        // a new order can still stop at that field in step 14.
        if (c.rowCount() == 1) {
            copia(c);
            if (condicao) condicao->setEnabled(false);
            CondicaoPagamento_OK = true;
        } else {
            db::Query p(DataBaseName());
            abreCom(p, QString::fromUtf8(kSqlCondicoes) + QStringLiteral("\n   AND S.PRINCIPAL = 1"), binds);
            if (!p.isEmpty()) copia(p);
            if (condicao) condicao->setEnabled(true);
        }
    }

    // 11, 12. Collection species.
    especie_pagamento_cliente = false;
    {
        db::Query e(DataBaseName());
        e.open(QString::fromUtf8(kSqlEspeciesCliente),
               {{QStringLiteral("CODIGO_CLIENTE"), Campo("CODIGO_CLIENTE")},
                {QStringLiteral("SEQUENCIAL_CONDICAO_PAGAMENTO"), Campo("SEQUENCIAL_CONDICAO_PAGAMENTO")}});
        // The distinct species and the sum of their default marks.
        QSet<QString> distintas;
        // The marks are added over the rows: 1, 0, 0 gives 1, a single default, which the sort has
        // placed first. Two marked rows give 2, and then neither is copied nor is the agent's list
        // asked.
        int padroes = 0;
        for (e.first(); !e.eof(); e.next()) {
            distintas.insert(e.fieldByName("ID_ESPECIE_COBRANCA").asString());
            padroes += int(e.fieldByName("PADRAO").asInteger());
        }
        e.first();
        const int especies = int(distintas.size());
        especie_pagamento_cliente = especies > 0;
        const bool buscaPadrao =
            Navegador && !Navegador->Q_Parametros.isEmpty() &&
            Navegador->Q_Parametros.fieldByName("BUSCA_ESPECIE_COBRANCA_VENDA").asInteger() != 0;
        // A sole species is final, so field and button are locked and the flag is raised. In the
        // other branch a default is copied only as a proposal, without the flag, and
        // BUSCA_ESPECIE_COBRANCA_VENDA decides whether the field is open.
        if (especies == 1) {
            copiaEspecie(e);
            DBEdit11->setEnabled(false);
            B_EspecieCobranca->setEnabled(false);
            EspeciePagamento_OK = true;
        } else {
            if (padroes == 1) copiaEspecie(e);
            DBEdit11->setEnabled(!buscaPadrao);
        }
        // Several species without a default: the agent's sole species is proposed, and the flag is
        // left alone.
        if (especies > 1 && padroes == 0) {
            db::Query a(DataBaseName());
            a.open(QString::fromUtf8(kSqlEspeciesAgente),
                   {{QStringLiteral("CODIGO_REPRESENTANTE"), Campo("CODIGO_REPRESENTANTE")}});
            if (a.rowCount() == 1) copiaEspecie(a);
        }
        // With no species of the customer's own, the agent's sole one is taken as final and raises
        // the flag. Step 6 emptied the field, so a species of the previous customer does not stand
        // in the way.
        if (especies == 0 && vazio(Campo("ID_ESPECIE_COBRANCA"))) {
            db::Query a(DataBaseName());
            a.open(QString::fromUtf8(kSqlEspeciesAgente),
                   {{QStringLiteral("CODIGO_REPRESENTANTE"), Campo("CODIGO_REPRESENTANTE")}});
            if (a.rowCount() == 1) {
                copiaEspecie(a);
                EspeciePagamento_OK = true;
            }
        }
    }

    // 13. The entity's and the customer's addresses must be complete.
    if (!vazio(Campo("CODIGO_CLIENTE"))) {
        // Throws after showing the message, so it does not return. The checks below rely on that:
        // the one on the city can take for granted that there is a postal code to print.
        auto recusa = [](const QStringList& partes) {
            ui::Dialogs::messageDlg(partes.join(QLatin1Char('\r')), ui::mtWarning, ui::mbOK);
            throw Abort();
        };
        auto cidade = [](db::DataSet& q) {
            return QStringLiteral("Cidade: ") + q.fieldByName("CODIGO_CIDADE").asString() +
                   QStringLiteral(" - ") + q.fieldByName("NOME").asString();
        };
        db::Query e(DataBaseName());
        e.open(QString::fromUtf8(kSqlEnderecoEntidade), {{QStringLiteral("CODIGO_CLIENTE"), Campo("CODIGO_CLIENTE")}});
        if (!e.isEmpty()) {
            e.last();
            // The gaps are tested in the order of the joins, postal code, city, IBGE code, because
            // a missing link makes the later columns null. Tested the other way round, an entity
            // without a postal code would be reported as a city without an IBGE code.
            if (vazio(e.fieldByName("CEP").value()))
                recusa({QStringLiteral("Verifique o cadastro de entidade!"),
                        QStringLiteral("CEP da entidade do cliente não informado!")});
            if (vazio(e.fieldByName("CODIGO_CIDADE").value()))
                recusa({QStringLiteral("Verifique o cadastro de CEP!"),
                        QStringLiteral("Cidade não informada para o CEP da entidade do cliente!"),
                        QStringLiteral("CEP: ") + e.fieldByName("CEP").asString()});
            if (vazio(e.fieldByName("CODIGO_MUNICIPIO_IBGE").value()))
                recusa({QStringLiteral("Verifique o cadastro de cidade!"),
                        QStringLiteral("Código do município no IBGE não informado!"), cidade(e)});
        }
        db::Query c(DataBaseName());
        c.open(QString::fromUtf8(kSqlEnderecoCliente), {{QStringLiteral("CODIGO_CLIENTE"), Campo("CODIGO_CLIENTE")}});
        if (!c.isEmpty()) {
            c.last();
            // Tests the joined code, so a postal code absent from the CEP table is refused here
            // just as a blank one is.
            if (vazio(c.fieldByName("CEP_JUNCAO").value()))
                recusa({QStringLiteral("Verifique o detalhe do cliente no cadastro de entidade!"),
                        QStringLiteral("CEP do cliente não informado!")});
            if (vazio(c.fieldByName("CODIGO_CIDADE").value()))
                recusa({QStringLiteral("Verifique o cadastro de CEP!"),
                        QStringLiteral("Cidade não informada para o CEP do cliente!"),
                        QStringLiteral("CEP: ") + c.fieldByName("CEP").asString()});
            if (vazio(c.fieldByName("CODIGO_MUNICIPIO_IBGE").value()))
                recusa({QStringLiteral("Verifique o cadastro de cidade!"),
                        QStringLiteral("Código do município no IBGE não informado!"), cidade(c)});
        }
    }

    // 14. Item entry on a complete new order, else the first missing field.
    pnlSituacaoPagamento->setVisible(Campo("TIPO_ESPECIE_COBRANCA").toString() == u"CT");
    AjustaPainelSituacaoCliente();
    if (!novo) return;
    // The order of the list matters, since the first flag not set decides where the focus goes.
    // The delivery date has no field to focus: when it is the first one pending, the method
    // returns without moving the focus.
    const std::pair<bool, QWidget*> pendentes[] = {
        {Cliente_OK, DBEdit4},
        {Secao_OK, DBEditSecao},
        {Categoria_OK, DBEdit3},
        {TabelaPreco_OK, DBEdit5},
        {CondicaoPagamento_OK, findChild<QWidget*>(QStringLiteral("DBEdit6"))},
        {EspeciePagamento_OK, DBEdit11},
        {NotaDevolucao_Ok, DBNotaDevolucao},
        {DataEntrega_OK, nullptr},
        {QuantidadePrevista_OK, edtQuantidadePrevista},
    };
    if (Agente_OK) {
        for (const auto& [ok, campo] : pendentes) {
            if (ok) continue;
            // A pending field that is hidden or disabled gets no focus but still ends the walk, so
            // item entry does not open while it is pending.
            if (campo && campo->isEnabled() && campo->isVisible()) campo->setFocus();
            return;
        }
        B_Adiciona->click();
    }
}

} // namespace zelta
