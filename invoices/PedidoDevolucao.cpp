// The order header of a goods return: query, writes, defaults and checks.
#include "invoices/PedidoDevolucao.h"

#include "frame/U_ZELTA.h"
#include "platform/core/Exception.h"
#include "platform/ui/Dialogs.h"

#include <QDate>

namespace zelta {

namespace {

// The narrow strings here hold accented text, so they are decoded as UTF-8; a Latin-1 conversion
// would garble messages such as "Não é possível".
QString u(const char* texto) { return QString::fromUtf8(texto); }
const QString nl = QStringLiteral("\n");

// Runs a statement that yields a single value and hands it back. Callers that omit padrao pass on
// a null QVariant as the default, which the sales region check relies on when it tests isNull().
QVariant valor(const char* sql, db::Query::Binds binds, const QVariant& padrao = {}) {
    return db::Query::scalar(QString::fromUtf8(sql), binds, padrao);
}
// Expects a SELECT COUNT(*) statement: the answer is whether the count is above zero. The default
// of 0 makes a missing value read as "does not exist".
bool existe(const char* sql, db::Query::Binds binds) { return valor(sql, binds, 0).toInt() > 0; }

// Builds the refusal a check returns. The widget is optional; the sales team check passes one so
// that the user can be taken to the field to correct.
ResultadoVerificacao recusa(const QString& texto, ui::MsgDlgType tipo, QWidget* foco = nullptr) {
    return Recusa{texto, tipo, foco, {}, {}};
}
// What a check returns when it has no objection: an empty result, as opposed to one holding a
// Recusa.
constexpr std::nullopt_t segue = std::nullopt;

// Counts null, blank text and zero alike as "not filled in". The blank test comes before the
// numeric one, so blank text is settled without being read as a number.
bool zeroOuNulo(const db::Field& f) { return f.isNull() || f.asString().trimmed().isEmpty() || f.asFloat() == 0; }

// Builds the header query for one order. The outer joins (+) keep the order row even when its
// team, price table or payment condition is missing. In VALOR_TOTAL, an item of unit 'U' with
// quantity 10, net weight 2.5 and price 4 gives 10 * 2.5 * 4 = 100, while any other unit gives 10
// * 4 = 40. PESO works the other way round: 'P' quantities are already weight, the others are
// multiplied by the net weight. An order without items is always 'E', even when the minimum is 0.
QString SqlPedido() {
    // The inner statement reads the order; the outer one adds what is told from its totals.
    return QStringLiteral(R"(SELECT /*PRG #5123*/ W.*,
       CASE WHEN W.QUANTIA_ITENS > 0 AND W.VALOR_TOTAL >= W.PEDIDO_MINIMO THEN 'C' ELSE 'E' END SITUACAO_PEDIDO,
       CASE WHEN W.NOTA_SAIDA > 0 THEN 'FATURADO' WHEN W.SEQUENCIAL_ROMANEIO IS NULL THEN 'ABERTO' ELSE 'EXPEDIDO' END
         CONDICAO_PEDIDO
  FROM (SELECT P.*, TRUNC(P.DATA_EMISSAO) EMISSAO,
       E.CODIGO_EQUIPE_VENDA, E.DESCRICAO DESCRICAO_EQUIPE_VENDA,
       T.NUMERO_TABELA, T.DESCRICAO DESCRICAO_TABELA_PRECO,
       C.CODIGO_CONDICAO_PAGAMENTO, C.DESCRICAO DESCRICAO_CONDICAO_PAGAMENTO,
       (SELECT COUNT(*) FROM ZELTA_VEN.ITEM_PEDIDO I WHERE I.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO) QUANTIA_ITENS,
       (SELECT COUNT(*) FROM ZELTA_MAT.NOTA_SAIDA N WHERE N.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO) NOTA_SAIDA,
       (SELECT CL.SEQUENCIAL_TABELA_PRECO FROM ZELTA_FIN.CLIENTE CL WHERE CL.CODIGO_CLIENTE = P.CODIGO_CLIENTE) TABELA_CLIENTE,
       NVL((SELECT EN.CODIGO_ENTIDADE FROM ZELTA_FIN.CLIENTE CL, ZELTA_VEN.ENTIDADE EN
             WHERE CL.CODIGO_CLIENTE = P.CODIGO_CLIENTE AND EN.ID_ENTIDADE = CL.ID_ENTIDADE), P.CODIGO_CLIENTE)
         CODIGO_ENTIDADE_CLIENTE,
       NVL((SELECT EN.CODIGO_ENTIDADE FROM ZELTA_FIN.REPRESENTANTE R, ZELTA_VEN.ENTIDADE EN
             WHERE R.CODIGO_REPRESENTANTE = P.CODIGO_REPRESENTANTE AND EN.ID_ENTIDADE = R.ID_ENTIDADE), P.CODIGO_REPRESENTANTE)
         CODIGO_ENTIDADE_REPRESENTANTE,
       (SELECT CL.NOME FROM ZELTA_FIN.CLIENTE CL WHERE CL.CODIGO_CLIENTE = P.CODIGO_CLIENTE) NOME_FANTASIA_CLIENTE,
       (SELECT CL.RAZAO_SOCIAL FROM ZELTA_FIN.CLIENTE CL WHERE CL.CODIGO_CLIENTE = P.CODIGO_CLIENTE) RAZAO_SOCIAL_CLIENTE,
       (SELECT EM.RAZAO_SOCIAL FROM ZELTA_FIS.EMPRESA EM WHERE EM.CODIGO_EMPRESA = P.CODIGO_EMPRESA) RAZAO_SOCIAL,
       (SELECT NVL(SUM(DECODE(I.TIPO_UNIDADE_MEDIDA, 'U', I.QUANTIDADE * NVL(PR.PESO_LIQUIDO, 0) * I.VALOR_UNITARIO,
                              I.QUANTIDADE * I.VALOR_UNITARIO)), 0)
          FROM ZELTA_VEN.ITEM_PEDIDO I, ZELTA_VEN.PRODUTO PR
         WHERE I.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO AND PR.SEQUENCIAL_PRODUTO (+) = I.SEQUENCIAL_PRODUTO) VALOR_TOTAL,
       (SELECT NVL(MAX(X.PEDIDO_MINIMO), 0) FROM ZELTA_FIN.ESPECIE_COBRANCA_REPRES X
         WHERE X.CODIGO_REPRESENTANTE = P.CODIGO_REPRESENTANTE AND X.ID_ESPECIE_COBRANCA = P.ID_ESPECIE_COBRANCA) PEDIDO_MINIMO,
       (SELECT NVL(SUM(DECODE(I.TIPO_UNIDADE_MEDIDA, 'P', I.QUANTIDADE, NVL(PR.PESO_LIQUIDO, 0) * I.QUANTIDADE)), 0)
          FROM ZELTA_VEN.ITEM_PEDIDO I, ZELTA_VEN.PRODUTO PR
         WHERE I.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO AND PR.SEQUENCIAL_PRODUTO (+) = I.SEQUENCIAL_PRODUTO) PESO
  FROM ZELTA_VEN.PEDIDO P, ZELTA_VEN.EQUIPE_VENDA E, ZELTA_VEN.TABELA_PRECO T, ZELTA_VEN.CONDICAO_PAGAMENTO C
 WHERE E.ID_EQUIPE_VENDA (+) = P.ID_EQUIPE_VENDA
   AND T.SEQUENCIAL_TABELA_PRECO (+) = P.SEQUENCIAL_TABELA_PRECO
   AND C.SEQUENCIAL_CONDICAO_PAGAMENTO (+) = P.SEQUENCIAL_CONDICAO_PAGAMENTO
   AND P.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO) W)");
}

// Columns written for a new order. Each name also serves as the parameter name, so it must match a
// field of the header query. The id, number, company, SITUACAO and ORDEM_CARREGAMENTO appear only
// here, not in the update list, so a later edit of the header leaves them as inserted.
const char* const kColunasInsere[] = {
    "SEQUENCIAL_PEDIDO", "NUMERO_PEDIDO", "CODIGO_EMPRESA", "DATA_EMISSAO", "SEQUENCIAL_CATEGORIA_PEDIDO",
    "CODIGO_CLIENTE", "SEQUENCIAL_TABELA_PRECO", "SEQUENCIAL_CONDICAO_PAGAMENTO", "CODIGO_REPRESENTANTE",
    "DATA_CHEGADA", "DESCONTO_PROMOCIONAL", "DESCONTO_CONCEDIDO", "DESCONTO_DUPLICATA", "DESCONTO_ESPECIAL",
    "PEDIDO_CLIENTE", "OBSERVACAO", "OBSERVACAO_NOTA", "USUARIO_DIGITACAO", "FORMA_PEDIDO", "ID_ESPECIE_COBRANCA",
    "SITUACAO", "MERCADO", "ORDEM_CARREGAMENTO", "SEQUENCIAL_REGIAO_VENDA", "DATA_CANCELAMENTO", "DATA_ENTREGA",
    "ID_SECAO_COMERCIAL", "ID_EQUIPE_VENDA"};
// Columns rewritten by an edit. COMISSAO, VALOR_FRETE, the quota, the redispatch, the billing
// preference and the two operation natures are written only by the update; the insert does not
// mention them. A column added to one list is not picked up by the other.
const char* const kColunasAltera[] = {
    "DATA_EMISSAO", "SEQUENCIAL_CATEGORIA_PEDIDO", "CODIGO_CLIENTE", "SEQUENCIAL_TABELA_PRECO",
    "SEQUENCIAL_CONDICAO_PAGAMENTO", "CODIGO_REPRESENTANTE", "COMISSAO", "DATA_CHEGADA", "SEQUENCIAL_COTA",
    "SEQUENCIAL_REDESPACHO", "DESCONTO_PROMOCIONAL", "DESCONTO_CONCEDIDO", "DESCONTO_DUPLICATA", "DESCONTO_ESPECIAL",
    "PEDIDO_CLIENTE", "PREFERENCIA_FATURAMENTO", "MERCADO", "OBSERVACAO", "OBSERVACAO_NOTA", "VALOR_FRETE",
    "CODIGO_NATUREZA_OPERACAO", "CODIGO_NATUREZA_REMESSA", "USUARIO_DIGITACAO", "FORMA_PEDIDO",
    "ID_ESPECIE_COBRANCA", "SEQUENCIAL_REGIAO_VENDA", "DATA_CANCELAMENTO", "DATA_ENTREGA", "ID_SECAO_COMERCIAL",
    "ID_EQUIPE_VENDA"};

// Null discounts and commission are stored as 0, a null customer order as
// "S/N"; the update also stores a null market as "I".
QString ValorGravado(const QString& c, bool alteracao) {
    // Built once and shared by later calls. COMISSAO matters only to the update, since the insert
    // list does not have it.
    static const QStringList zero{QStringLiteral("DESCONTO_PROMOCIONAL"), QStringLiteral("DESCONTO_CONCEDIDO"),
                                  QStringLiteral("DESCONTO_DUPLICATA"), QStringLiteral("DESCONTO_ESPECIAL"),
                                  QStringLiteral("COMISSAO")};
    // For example, DESCONTO_ESPECIAL becomes "NVL(:DESCONTO_ESPECIAL, 0)", so the substitution
    // happens in the database and the dataset's own field may stay null.
    if (zero.contains(c)) return QStringLiteral("NVL(:%1, 0)").arg(c);
    if (c == QLatin1String("PEDIDO_CLIENTE")) return QStringLiteral("NVL(:PEDIDO_CLIENTE, 'S/N')");
    // The insert binds the market as it stands, since Q_PedidoAfterInsert has already set it to
    // "I" on a new header.
    if (alteracao && c == QLatin1String("MERCADO")) return QStringLiteral("NVL(:MERCADO, 'I')");
    // Here u':' is a UTF-16 character literal, not a call of the helper u(). Any other column
    // becomes its plain parameter, such as ":CODIGO_CLIENTE".
    return u':' + c;
}

// Names and values are gathered in the same pass, which keeps the n-th value under the n-th
// column. Both lists go into a single arg() call, so text put in for %1 is not searched again for
// %2.
QString SqlInserePedido() {
    QStringList colunas, valores;
    for (const char* c : kColunasInsere) {
        colunas << QString::fromLatin1(c);
        valores << ValorGravado(colunas.last(), false);
    }
    return QStringLiteral("INSERT /*PRG #5123*/ INTO ZELTA_VEN.PEDIDO (%1)\nVALUES (%2)")
        .arg(colunas.join(QStringLiteral(", ")), valores.join(QStringLiteral(", ")));
}

// Joins "COLUMN = value" pairs for the SET clause. The row is found through
// :OLD_SEQUENCIAL_PEDIDO, kept apart from the column parameters, and the id itself is not among
// the columns set.
QString SqlAlteraPedido() {
    QStringList sets;
    for (const char* c : kColunasAltera) {
        const QString coluna = QString::fromLatin1(c);
        sets << coluna + QStringLiteral(" = ") + ValorGravado(coluna, true);
    }
    return QStringLiteral("UPDATE /*PRG #5123*/ ZELTA_VEN.PEDIDO\n   SET %1\n WHERE SEQUENCIAL_PEDIDO = :OLD_SEQUENCIAL_PEDIDO")
        .arg(sets.join(QStringLiteral(",\n       ")));
}

// Runs a statement that returns no rows on a query of its own, leaving Q_Pedido untouched. Bind
// names are given without the colon and must match the placeholders in the text. Inside the loop,
// valor is the bind's value and hides the function of that name.
void ExecutaBloco(const QString& sql, std::initializer_list<std::pair<QString, QVariant>> binds) {
    db::Query q(DataBaseName());
    q.sql().setText(sql);
    for (const auto& [nome, valor] : binds) q.paramByName(nome).setValue(valor);
    q.execSql();
}

QString Aspas(const QString& s) { return u'"' + s + u'"'; }

} // namespace

// Prepares the dataset without opening it; Abre does that. The handlers capture this and Q_Pedido
// holds the address of U_Pedido, so the object must stay where it was built, which is why the
// header deletes copying.
PedidoDevolucao::PedidoDevolucao(int empresa)
    : Q_Pedido(DataBaseName(), QStringLiteral("Q_Pedido")), U_Pedido(QStringLiteral("U_Pedido")), empresa_(empresa) {
    Q_Pedido.sql().setText(SqlPedido());
    U_Pedido.insertSQL().setText(SqlInserePedido());
    U_Pedido.modifySQL().setText(SqlAlteraPedido());
    U_Pedido.deleteSQL().setText(
        QStringLiteral("DELETE /*PRG #5123*/ FROM ZELTA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = :OLD_SEQUENCIAL_PEDIDO"));
    // With cached updates a posted header waits in the dataset until the updates are applied. It
    // is then written by the statements of U_Pedido, which name the real columns of PEDIDO and
    // leave out the joined and calculated fields of the query.
    Q_Pedido.setCachedUpdates(true);
    Q_Pedido.setUpdateObject(&U_Pedido);
    Q_Pedido.setKeyFields(QStringLiteral("SEQUENCIAL_PEDIDO"));
    // The defaults go in right after a row is inserted, and the checks run before each post, of
    // new and edited headers alike.
    Q_Pedido.afterInsert = [this](db::DataSet& d) { Q_PedidoAfterInsert(d); };
    Q_Pedido.beforePost = [this](db::DataSet& d) { Q_PedidoBeforePost(d); };
}

// The query is closed before its parameter changes so that opening it runs the statement for the
// new id. A null id, or one that matches no order, gives an empty header, because the comparison
// in the WHERE clause is not met.
void PedidoDevolucao::Abre(const QVariant& sequencialPedido) {
    Q_Pedido.close();
    Q_Pedido.paramByName("SEQUENCIAL_PEDIDO").setValue(sequencialPedido);
    Q_Pedido.open();
}

void PedidoDevolucao::Q_PedidoAfterInsert(db::DataSet& d) {
    // Each company may name its own sequence for order ids in PARAMETROS. A missing row, a null or
    // a blank name falls back to the general sequence below.
    QString sequence = valor("SELECT SQ_PEDIDO FROM ZELTA_VEN.PARAMETROS WHERE CODIGO_EMPRESA = :E",
                             {{QStringLiteral("E"), empresa_}})
                           .toString();
    if (sequence.trimmed().isEmpty()) sequence = QStringLiteral("Zelta_Ven.SQ_Pedido");
    // The new id is kept in the public member pedido, so it can be read without going through the
    // dataset. The fields and the occurrence use the whole-number form.
    pedido = ProximoValorSequence(sequence);
    const qlonglong id = qlonglong(pedido);
    d.fieldByName("SEQUENCIAL_PEDIDO").setValue(id);
    d.fieldByName("CODIGO_EMPRESA").setValue(empresa_);
    d.fieldByName("USUARIO_DIGITACAO").setAsString(UsuarioAtual());
    d.fieldByName("MERCADO").setAsString(QStringLiteral("I"));
    d.fieldByName("SITUACAO").setAsString(QStringLiteral("A"));
    d.fieldByName("DATA_CHEGADA").setValue(QDate::currentDate());
    d.fieldByName("DATA_EMISSAO").setValue(QDate::currentDate());
    // These two fields are looked up with findField, which gives null for an absent name, so a
    // header query without them still gets its other defaults.
    for (const char* c : {"PERCENTUAL_FATURAMENTO", "PERCENTUAL_RECEBIMENTO"})
        if (db::Field* f = d.findField(QString::fromLatin1(c))) f->setAsString(QStringLiteral("0"));
    // The order number starts out as the id in text form: id 1204 gives "1204".
    d.fieldByName("NUMERO_PEDIDO").setAsString(QString::number(id));
    d.fieldByName("ORDEM_CARREGAMENTO").setAsInteger(0);

    // Read afresh for each new header. Without a configured value it becomes 0, and no occurrence
    // is recorded.
    v_controla_numeracao_pedido =
        valor("SELECT controla_numeracao_pedido FROM ZELTA.CONFIG_ZELTA", {}, 0).toInt();
    // Only the value 1 turns the occurrence on. The row goes out through its own query, not
    // through the header's cached updates, and carries the same id the header has just received.
    // Its own key comes from a separate sequence.
    if (v_controla_numeracao_pedido == 1)
        ExecutaBloco(QStringLiteral(R"(BEGIN
  INSERT INTO ZELTA_VEN.ocorrencia_pedido
    (id_ocorrencia_pedido, sequencial_pedido, codigo_empresa, data_ult_alteracao, status_pedido,
     usuario_ult_alt_pedido, status_faturamento, DATA_PEDIDO)
  VALUES
    (:ID, :PEDIDO, :EMPRESA, SysDate, 0, :USUARIO, 0, SysDate);
END;)"),
                        {{QStringLiteral("ID"), ProximoValorSequence(QStringLiteral("ZELTA_VEN.SQ_OCORRENCIA_PEDIDO"))},
                         {QStringLiteral("PEDIDO"), id},
                         {QStringLiteral("EMPRESA"), empresa_},
                         {QStringLiteral("USUARIO"), UsuarioAtual()}});
}

// A refused check ends in Abort, which leaves this handler by exception, so the post does not go
// through and the header stays in edit.
void PedidoDevolucao::Q_PedidoBeforePost(db::DataSet&) {
    if (!AplicaVerificacoes(ChecagensAntesDeGravar())) throw Abort();
}

// Builds the list of checks without running any of them. The closures hold references to Q_Pedido,
// to the entry's settings and to this object, so the list must be used while all of them exist;
// Q_PedidoBeforePost builds it anew for each post. Order matters: the region, price table and
// payment condition are filled in by one step and tested by a later one.
Verificacoes PedidoDevolucao::ChecagensAntesDeGravar() {
    db::Query& q = Q_Pedido;
    const DigitacaoDevolucao& dig = digitacao ? *digitacao : padrao_;
    // Reads the field when it is called, not when the list is built, so a check sees what the ones
    // before it have written.
    const auto v = [&q](const char* c) { return q.fieldByName(c).value(); };
    // Reads one company parameter. A column name cannot be a bind, so it is placed in the
    // statement text; pass only names written in the code.
    const auto p = [this](const char* coluna) {
        return db::Query::scalar(
            QStringLiteral("SELECT %1 FROM ZELTA_VEN.PARAMETROS WHERE CODIGO_EMPRESA = :E").arg(QLatin1String(coluna)),
            {{QStringLiteral("E"), empresa_}});
    };
    const QString usuario = UsuarioAtual();
    return {
        {"forma do pedido",
         [&q, v] {
             // Refreshed from the agent on every post, so a value already in FORMA_PEDIDO is
             // replaced.
             q.fieldByName("FORMA_PEDIDO").setValue(valor(
                 "SELECT VENDA_PADRAO FROM ZELTA_FIN.REPRESENTANTE WHERE CODIGO_REPRESENTANTE = :R",
                 {{QStringLiteral("R"), v("CODIGO_REPRESENTANTE")}}));
             return segue;
         }},
        {"pedido do cliente no dia",
         [&q, v]() -> ResultadoVerificacao {
             // Only a new order raises the question; an edit would otherwise find the order itself
             // among the customer's orders.
             if (q.state() != db::State::Insert) return segue;
             // The day comes from the database server's clock, not the workstation's. The range is
             // half open because DATA_EMISSAO may carry a time: an order stamped 23:59 today
             // counts, one stamped 00:00 tomorrow does not.
             const QDate hoje = DataHoraServidor().date();
             if (!existe("SELECT COUNT(*) FROM ZELTA_VEN.PEDIDO WHERE CODIGO_CLIENTE = :C "
                         "AND DATA_EMISSAO >= :D AND DATA_EMISSAO < :D1",
                         {{QStringLiteral("C"), v("CODIGO_CLIENTE")},
                          {QStringLiteral("D"), QDateTime(hoje, QTime(0, 0))},
                          {QStringLiteral("D1"), QDateTime(hoje.addDays(1), QTime(0, 0))}}))
                 return segue;
             if (ui::Dialogs::messageDlg(u("Já existe pedido para este Cliente nesta mesma data! Deseja continuar?"),
                                         ui::mtConfirmation, ui::mbYes | ui::mbNo) == ui::mrYes)
                 return segue;
             // A refusal without text: the user has just answered the question, so there is
             // nothing more to tell.
             return Recusa{};
         }},
        {"cliente bloqueado",
         [v]() -> ResultadoVerificacao {
             // Only the latest history row decides. The sort sits in the inner query because
             // Oracle numbers rows before ordering them at the same level. A block followed by a
             // newer row of another type no longer counts, and a customer without history gives
             // empty text and passes.
             const QString tipo =
                 valor("SELECT TIPO FROM (SELECT TIPO FROM ZELTA_FIN.HISTORICO_BLOQUEIO_CLIENTE "
                       "WHERE CODIGO_CLIENTE = :C ORDER BY DATA DESC) WHERE ROWNUM = 1",
                       {{QStringLiteral("C"), v("CODIGO_CLIENTE")}})
                     .toString();
             if (tipo == QLatin1String("B"))
                 return recusa(u("Não é possível realizar esta operação com um Cliente Bloqueado!"), ui::mtError);
             return segue;
         }},
        {"cliente do representante",
         [v]() -> ResultadoVerificacao {
             if (!existe("SELECT COUNT(*) FROM ZELTA_FIN.CLIENTE_REPRESENTANTE WHERE CODIGO_CLIENTE = :C "
                         "AND CODIGO_REPRESENTANTE = :R",
                         {{QStringLiteral("C"), v("CODIGO_CLIENTE")}, {QStringLiteral("R"), v("CODIGO_REPRESENTANTE")}}))
                 return recusa(u("Esse Cliente não é desse Representante!"), ui::mtError);
             return segue;
         }},
        {"região de venda",
         [&q, v]() -> ResultadoVerificacao {
             // A region already on the header is kept; only a null, blank or zero one is taken
             // from the customer.
             if (!zeroOuNulo(q.fieldByName("SEQUENCIAL_REGIAO_VENDA"))) return segue;
             const QVariant regiao = valor("SELECT SEQUENCIAL_REGIAO_VENDA FROM ZELTA_FIN.CLIENTE WHERE CODIGO_CLIENTE = :C",
                                           {{QStringLiteral("C"), v("CODIGO_CLIENTE")}});
             if (regiao.isNull())
                 return recusa(u(" Este cliente não tem uma região de venda cadastrada.") + nl +
                                   u(" Cadastre uma região para o cliente ou informe uma região ") + nl +
                                   u(" na tela de seleção de pedidos."),
                               ui::mtInformation);
             // Must come before the "agente da região" check, which looks up the agent and the
             // user by this region.
             q.fieldByName("SEQUENCIAL_REGIAO_VENDA").setValue(regiao);
             return segue;
         }},
        {"equipe de venda",
         [&q, &dig, usuario]() -> ResultadoVerificacao {
             // When entry is not filtered by sales team, the header carries no team, and one set
             // earlier is cleared.
             if (dig.vFiltro_digitacao_pedido != QLatin1String("E")) {
                 q.fieldByName("ID_EQUIPE_VENDA").clear();
                 return segue;
             }
             const db::Field& codigo = q.fieldByName("CODIGO_EQUIPE_VENDA");
             // With a code typed in, the team must exist and have this user as a member. One query
             // tests both, so the refusal names both causes. The id, which is the column stored,
             // is then taken from the code.
             if (!zeroOuNulo(codigo)) {
                 db::Query e(DataBaseName());
                 e.sql().setText(QStringLiteral(
                     "SELECT E.ID_EQUIPE_VENDA, E.DESCRICAO FROM ZELTA_VEN.EQUIPE_VENDA E\n"
                     " WHERE E.CODIGO_EQUIPE_VENDA = :CODIGO\n"
                     "   AND EXISTS (SELECT 1 FROM ZELTA_VEN.EQUIPE_VENDA_USUARIO U\n"
                     "                WHERE U.ID_EQUIPE_VENDA = E.ID_EQUIPE_VENDA AND U.USERNAME = :U)"));
                 e.paramByName("CODIGO").setValue(codigo.value());
                 e.paramByName("U").setValue(usuario);
                 e.open();
                 // campoEquipe is a QPointer, so it reads as null if the field's widget has
                 // already been destroyed.
                 if (e.isEmpty())
                     return recusa(u("O usuário ") + Aspas(usuario) + u(" não possui permissão de cadastro de pedidos") +
                                       nl + u("na Equipe de Venda informada ou a equipe de venda não existe.") + nl +
                                       nl + u("Informe uma Equipe de Venda válida!"),
                                   ui::mtInformation, dig.campoEquipe);
                 q.fieldByName("ID_EQUIPE_VENDA").setValue(e.fieldByName("ID_EQUIPE_VENDA").value());
                 q.fieldByName("DESCRICAO_EQUIPE_VENDA").setValue(e.fieldByName("DESCRICAO").value());
                 return segue;
             }
             db::Query e(DataBaseName());
             e.sql().setText(QStringLiteral(
                 "SELECT E.ID_EQUIPE_VENDA, E.CODIGO_EQUIPE_VENDA, E.DESCRICAO\n"
                 "  FROM ZELTA_VEN.EQUIPE_VENDA E, ZELTA_VEN.EQUIPE_VENDA_USUARIO U\n"
                 " WHERE U.ID_EQUIPE_VENDA = E.ID_EQUIPE_VENDA AND U.USERNAME = :U"));
             e.paramByName("U").setValue(usuario);
             e.open();
             // With no code typed, the user's own teams decide: none is refused, exactly one is
             // filled in without asking, and two or more make the user choose.
             int equipes = 0;
             for (e.first(); !e.eof(); e.next()) ++equipes;
             if (equipes == 0)
                 return recusa(u("O usuário ") + Aspas(usuario) + u(" não possui permissão de cadastro de pedidos") + nl +
                                   u("em nenhuma Equipe de Venda. Complemente o cadastro de Equipe de Vendas por usuários."),
                               ui::mtInformation);
             if (equipes > 1)
                 return recusa(u("O usuário ") + Aspas(usuario) + u(" possui permissão de cadastro de pedidos ") + nl +
                                   u("em várias Equipes de Vendas. Informe a Equipe de Vendas para continuar."),
                               ui::mtInformation, dig.campoEquipe);
             // The counting loop left the query past its last row, so it goes back to the single
             // row before reading it.
             e.first();
             q.fieldByName("ID_EQUIPE_VENDA").setValue(e.fieldByName("ID_EQUIPE_VENDA").value());
             q.fieldByName("CODIGO_EQUIPE_VENDA").setValue(e.fieldByName("CODIGO_EQUIPE_VENDA").value());
             q.fieldByName("DESCRICAO_EQUIPE_VENDA").setValue(e.fieldByName("DESCRICAO").value());
             return segue;
         }},
        {"categoria do pedido",
         [v, p]() -> ResultadoVerificacao {
             // A null parameter turns into 0 and so means the agent rule. Values other than 0 to 3
             // match none of the tests below, and the category then passes.
             const int filtro = p("FILTRO_CATEGORIA_PEDIDO").toInt();
             const QVariant cat = v("SEQUENCIAL_CATEGORIA_PEDIDO");
             // A category whose PERMISSAO_EMPRESA is null or 0 is open to every company. With any
             // other value, the order's company needs a row in CATEGORIA_PEDIDO_EMPRESA.
             const bool daEmpresa = existe(
                 "SELECT COUNT(*) FROM ZELTA_VEN.CATEGORIA_PEDIDO K WHERE K.SEQUENCIAL_CATEGORIA_PEDIDO = :CAT "
                 "AND (NVL(K.PERMISSAO_EMPRESA, 0) = 0 OR EXISTS (SELECT 1 FROM ZELTA_VEN.CATEGORIA_PEDIDO_EMPRESA X "
                 "WHERE X.SEQUENCIAL_CATEGORIA_PEDIDO = K.SEQUENCIAL_CATEGORIA_PEDIDO AND X.CODIGO_EMPRESA = :E))",
                 {{QStringLiteral("CAT"), cat}, {QStringLiteral("E"), v("CODIGO_EMPRESA")}});
             const bool doAgente = existe("SELECT COUNT(*) FROM ZELTA_VEN.CATEGORIA_PEDIDO_REPRESENTANTE "
                                          "WHERE SEQUENCIAL_CATEGORIA_PEDIDO = :CAT AND CODIGO_REPRESENTANTE = :R",
                                          {{QStringLiteral("CAT"), cat}, {QStringLiteral("R"), v("CODIGO_REPRESENTANTE")}});
             const bool doCliente = existe("SELECT COUNT(*) FROM ZELTA_VEN.CATEGORIA_PEDIDO_CLIENTE "
                                           "WHERE SEQUENCIAL_CATEGORIA_PEDIDO = :CAT AND CODIGO_CLIENTE = :C",
                                           {{QStringLiteral("CAT"), cat}, {QStringLiteral("C"), v("CODIGO_CLIENTE")}});
             // The company condition applies to all four modes. Take a category allowed for the
             // company and linked to the customer but not to the agent: mode 0 refuses it, while
             // modes 1, 2 and 3 accept it.
             if (filtro == 0 && !(doAgente && daEmpresa))
                 return recusa(u("Esta não é uma Categoria válida para o Agente, ou não permitida para a Empresa do "
                                 "Pedido!"),
                               ui::mtError);
             if (filtro == 1 && !(doCliente && daEmpresa))
                 return recusa(u("Esta não é uma Categoria válida para o Cliente, ou não permitida para a Empresa do "
                                 "Pedido!!"),
                               ui::mtError);
             if ((filtro == 2 || filtro == 3) && !((doAgente || doCliente) && daEmpresa))
                 return recusa(u("Esta não é uma Categoria válida para o Agente/Cliente, ou não permitida para a "
                                 "Empresa do Pedido!!"),
                               ui::mtError);
             return segue;
         }},
        {"tabela de preço",
         [&q, v, p, &dig]() -> ResultadoVerificacao {
             // Decentralised tables belong to a company. Binding :D as 0 switches the company
             // condition off in both statements, so the same text serves the two cases.
             const bool descentralizada = p("TABELA_PRECO_DESCENTRALIZADA").toInt() == 1;
             // The id stored is worked out again from the table number on the header. MIN brings
             // several matches down to one row and gives null when there is none.
             q.fieldByName("SEQUENCIAL_TABELA_PRECO")
                 .setValue(valor("SELECT MIN(SEQUENCIAL_TABELA_PRECO) FROM ZELTA_VEN.TABELA_PRECO "
                                 "WHERE NUMERO_TABELA = :N AND (:D = 0 OR CODIGO_EMPRESA = :E)",
                                 {{QStringLiteral("N"), v("NUMERO_TABELA")},
                                  {QStringLiteral("D"), descentralizada ? 1 : 0},
                                  {QStringLiteral("E"), v("CODIGO_EMPRESA")}}));
             // With the button disabled, the table's link to the agent is not tested. With it
             // enabled, a null id from the step above matches no row and is refused.
             if (!dig.tabelaPrecoHabilitada) return segue;
             if (!existe("SELECT COUNT(*) FROM ZELTA_VEN.TABELA_PRECO_REPRESENTANTE R, ZELTA_VEN.TABELA_PRECO T "
                         "WHERE R.SEQUENCIAL_TABELA_PRECO = :T AND R.CODIGO_REPRESENTANTE = :R "
                         "AND T.SEQUENCIAL_TABELA_PRECO = R.SEQUENCIAL_TABELA_PRECO "
                         "AND (:D = 0 OR T.CODIGO_EMPRESA = :E)",
                         {{QStringLiteral("T"), v("SEQUENCIAL_TABELA_PRECO")},
                          {QStringLiteral("R"), v("CODIGO_REPRESENTANTE")},
                          {QStringLiteral("D"), descentralizada ? 1 : 0},
                          {QStringLiteral("E"), v("CODIGO_EMPRESA")}}))
                 return recusa(u("Essa Tabela de Preço não pertence a este Representante!"), ui::mtError);
             return segue;
         }},
        {"condição de pagamento",
         [&q, v]() -> ResultadoVerificacao {
             // As with the price table, the id follows the code typed in, and it has to be set
             // before the test below reads it. An unknown code leaves it null, which the test
             // refuses.
             q.fieldByName("SEQUENCIAL_CONDICAO_PAGAMENTO")
                 .setValue(valor("SELECT MIN(SEQUENCIAL_CONDICAO_PAGAMENTO) FROM ZELTA_VEN.CONDICAO_PAGAMENTO "
                                 "WHERE CODIGO_CONDICAO_PAGAMENTO = :C",
                                 {{QStringLiteral("C"), v("CODIGO_CONDICAO_PAGAMENTO")}}));
             // The condition is allowed through the customer's situation, not for the customer
             // directly: both must share the same SEQUENCIAL_SITUACAO_CLIENTE.
             if (!existe("SELECT COUNT(*) FROM ZELTA_FIN.CONDICAO_SITUACAO S, ZELTA_FIN.CLIENTE C "
                         "WHERE S.SEQUENCIAL_CONDICAO_PAGAMENTO = :P AND C.CODIGO_CLIENTE = :C "
                         "AND S.SEQUENCIAL_SITUACAO_CLIENTE = C.SEQUENCIAL_SITUACAO_CLIENTE",
                         {{QStringLiteral("P"), v("SEQUENCIAL_CONDICAO_PAGAMENTO")},
                          {QStringLiteral("C"), v("CODIGO_CLIENTE")}}))
                 return recusa(u("Esta Condição de Pagamento não é autorizada para este Cliente!"), ui::mtError);
             return segue;
         }},
        {"espécie de cobrança",
         [v, &dig]() -> ResultadoVerificacao {
             // One link table or the other is consulted, never both: with the customer rule on,
             // the agent's species are not looked at.
             if (dig.especie_pagamento_cliente) {
                 if (!existe("SELECT COUNT(*) FROM ZELTA_FIN.ESPECIE_COBRANCA_CLIENTE WHERE ID_ESPECIE_COBRANCA = :S "
                             "AND CODIGO_CLIENTE = :C",
                             {{QStringLiteral("S"), v("ID_ESPECIE_COBRANCA")}, {QStringLiteral("C"), v("CODIGO_CLIENTE")}}))
                     return recusa(u("Essa Espécie de Pagamento não é autorizada para este Cliente!"), ui::mtError);
                 return segue;
             }
             if (!existe("SELECT COUNT(*) FROM ZELTA_FIN.ESPECIE_COBRANCA_REPRES WHERE ID_ESPECIE_COBRANCA = :S "
                         "AND CODIGO_REPRESENTANTE = :R",
                         {{QStringLiteral("S"), v("ID_ESPECIE_COBRANCA")},
                          {QStringLiteral("R"), v("CODIGO_REPRESENTANTE")}}))
                 return recusa(u("Essa Espécie de Pagamento não é desse Representante!"), ui::mtError);
             return segue;
         }},
        {"agente da região",
         [v, &dig, usuario]() -> ResultadoVerificacao {
             if (dig.vFiltro_digitacao_pedido != QLatin1String("R")) return segue;
             if (!existe("SELECT COUNT(*) FROM ZELTA_FIN.REGIAO_REPRESENTANTE R, ZELTA_FIN.REGIAO_USUARIO U "
                         "WHERE R.SEQUENCIAL_REGIAO_VENDA = :G AND R.CODIGO_REPRESENTANTE = :R "
                         "AND U.SEQUENCIAL_REGIAO_VENDA = R.SEQUENCIAL_REGIAO_VENDA AND (:TODOS = 1 OR U.USUARIO = :U)",
                         {{QStringLiteral("G"), v("SEQUENCIAL_REGIAO_VENDA")},
                          {QStringLiteral("R"), v("CODIGO_REPRESENTANTE")},
                          {QStringLiteral("TODOS"), dig.visualizarPedidos == 0 ? 0 : 1},
                          {QStringLiteral("U"), usuario}}))
                 return recusa(u("Este não é um agente válido! "), ui::mtInformation);
             return segue;
         }},
        {"cliente do agente",
         [v]() -> ResultadoVerificacao {
             if (!existe("SELECT COUNT(*) FROM ZELTA_FIN.CLIENTE_REPRESENTANTE WHERE CODIGO_CLIENTE = :C "
                         "AND CODIGO_REPRESENTANTE = :R",
                         {{QStringLiteral("C"), v("CODIGO_CLIENTE")}, {QStringLiteral("R"), v("CODIGO_REPRESENTANTE")}}))
                 return recusa(u("Este Cliente não pertence ao Agente informado! "), ui::mtInformation);
             return segue;
         }},
        {"cláusula do pedido",
         [v] {
             // The order id as a number (ids stay far below the double's exact range).
             InsereClausulaIn(0, v("SEQUENCIAL_PEDIDO").toDouble());
             // This entry never refuses; it is in the list for the effect of its call.
             return segue;
         }},
        {"seção comercial",
         [&q, v]() -> ResultadoVerificacao {
             // The section is tested only if the customer has sections and the header names one.
             // In the other cases it ends up null, so a section left from a previously chosen
             // customer is dropped when the new one has none.
             const bool temSecoes = existe("SELECT COUNT(*) FROM ZELTA_VEN.SECAO_COMERCIAL_CLIENTE WHERE CODIGO_CLIENTE = :C",
                                           {{QStringLiteral("C"), v("CODIGO_CLIENTE")}});
             if (temSecoes && !q.fieldByName("ID_SECAO_COMERCIAL").isNull()) {
                 if (!existe("SELECT COUNT(*) FROM ZELTA_VEN.SECAO_COMERCIAL_CLIENTE WHERE CODIGO_CLIENTE = :C "
                             "AND ID_SECAO_COMERCIAL = :S",
                             {{QStringLiteral("C"), v("CODIGO_CLIENTE")}, {QStringLiteral("S"), v("ID_SECAO_COMERCIAL")}}))
                     return recusa(u("Seção inválida para o cliente informado !"), ui::mtError);
                 return segue;
             }
             q.fieldByName("ID_SECAO_COMERCIAL").clear();
             return segue;
         }},
    };
}

} // namespace zelta
