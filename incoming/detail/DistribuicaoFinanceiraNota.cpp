// The financial distribution of an incoming invoice: statements, rights,
// the row checks and the title buttons that wait for the balance.
#include "incoming/detail/DistribuicaoFinanceiraNota.h"

#include "platform/ui/NumberText.h"
#include "platform/core/NumberFormat.h"

#include "frame/U_DataModule_Library.h"
#include "frame/U_ZELTA.h"
#include "platform/db/DataSet.h"
#include "platform/db/Query.h"
#include "platform/db/UpdateSQL.h"

#include <QDateTime>

#include <algorithm>

namespace zelta::detalhe_entrada {

// The joins are LEFT so that a row without commitment, cost object or account still shows, with
// those names null. CONTA and the descriptions come from the joins and are not columns of
// NOTA_ENTRADA_CUSTO, so the write statements in PreparaDistribuicaoCusto leave them out.
const char* const kSqlDistribuicaoCusto =
    "SELECT /*PRG #1754*/ N.ID_NOTA_ENTRADA_CUSTO, N.SEQUENCIAL_NOTA_ENTRADA, N.CODIGO_OBJETO_CUSTO, N.CODIGO_EMPENHO, "
    "N.CODIGO_CONTA_CONTABIL, N.VALOR, N.ORIGEM, E.DESCRICAO DESCRICAO_EMPENHO, O.DESCRICAO DESCRICAO_OBJETO_CUSTO, "
    "CC.DESCRICAO DESCRICAO_CONTA_CONTABIL, CC.CONTA "
    "FROM ZELTA_MAT.NOTA_ENTRADA_CUSTO N "
    "LEFT JOIN ZELTA_GER.EMPENHO E ON E.CODIGO_EMPENHO = N.CODIGO_EMPENHO "
    "LEFT JOIN ZELTA_GER.OBJETO_CUSTO O ON O.CODIGO_OBJETO_CUSTO = N.CODIGO_OBJETO_CUSTO "
    "LEFT JOIN ZELTA_FIS.CONTA_CONTABIL CC ON CC.CODIGO_CONTA_CONTABIL = N.CODIGO_CONTA_CONTABIL "
    "WHERE N.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA ORDER BY N.ID_NOTA_ENTRADA_CUSTO";

// A zero-value ICMS transfer distributes the ICMS it credits.
const char* const kSqlTotalCusto =
    "SELECT /*PRG #1754*/ NVL(SUM(C.VALOR), 0) VALOR_DISTRIBUIDO, "
    "CASE WHEN NVL(N.VALOR_TOTAL, 0) = 0 AND NVL(T.NOTA_TRANSFERENCIA_ICMS, 0) = 1 THEN "
    "(SELECT NVL(SUM(TE.IMPOSTO_CREDITADO), 0) FROM ZELTA_MAT.TRIBUTACAO_ENTRADA TE "
    "WHERE TE.SEQUENCIAL_NOTA_ENTRADA = N.SEQUENCIAL_NOTA_ENTRADA AND TE.CODIGO_TIPO_IMPOSTO = 1 "
    "AND TE.CODIGO_TIPO_TRIBUTACAO <> 2 AND TE.IMPOSTO_CREDITADO > 0) ELSE NVL(N.VALOR_TOTAL, 0) END "
    "- NVL(SUM(C.VALOR), 0) A_DISTRIBUIR "
    "FROM ZELTA_MAT.NOTA_ENTRADA N "
    "LEFT JOIN ZELTA_MAT.CATEGORIA_NOTA_ENTRADA T ON T.CODIGO_CATEGORIA = N.SEQUENCIAL_CATEGORIA_ENTRADA "
    "LEFT JOIN ZELTA_MAT.NOTA_ENTRADA_CUSTO C ON C.SEQUENCIAL_NOTA_ENTRADA = N.SEQUENCIAL_NOTA_ENTRADA "
    "WHERE N.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA "
    "GROUP BY N.SEQUENCIAL_NOTA_ENTRADA, N.VALOR_TOTAL, T.NOTA_TRANSFERENCIA_ICMS";

const char* const kMsgDataSistemaCusto = "Data de Entrada menor que a Data do Sistema de Custo!!!";
const char* const kMsgSemSaldo = "Não há mais Saldo a ser Distribuído!!!";

namespace {

// The literals carry accented Portuguese text, so they are read as UTF-8 and not as Latin-1.
QString S(const char* texto) { return QString::fromUtf8(texto); }

using Parametros = QList<std::pair<QString, QVariant>>;

// Opens `sql` with the parameters it names among `p` (the others are left out).
void abre(db::Query& q, const QString& sql, const Parametros& p) {
    // The query is closed before its text changes, so that the parameters found below are those of
    // the new statement.
    q.close();
    q.sql().setText(sql);
    // findParam gives null for a name the statement lacks. That lets ChecaLinhaDistribuicao pass
    // one shared list to statements that name different parts of it.
    for (const auto& [nome, valor] : p)
        if (db::Parameter* par = q.findParam(nome)) par->setValue(valor);
    q.open();
}

// Runs on a query of its own, so asking does not move or close a data set the caller is using. One
// returned row is enough, whatever it holds.
bool existe(const QString& sql, const Parametros& p) {
    db::Query q(DataBaseName());
    abre(q, sql, p);
    return !q.isEmpty();
}

// The accounts of the company or of the head company of which it is a branch.
const char* const kDaEmpresa =
    " AND (CC.CODIGO_EMPRESA = :CODIGO_EMPRESA OR CC.CODIGO_EMPRESA IN (SELECT FI.CODIGO_EMPRESA FROM ZELTA_FIS.FILIAL FI "
    "WHERE FI.CODIGO_EMPRESA_FILIAL = :CODIGO_EMPRESA))";

// An invoice that references others distributes only to their accounts (1),
// or only to the stock-expense accounts of its items' material groups (2).
QString regraReferenciadaDe(int k) {
    // Kind 1 follows NOTA_ENTRADA_DOCUMENTOS to the related incoming notes and takes the accounts
    // of their own distribution rows. The fragment starts with AND and expects an account aliased
    // CC in the statement it is appended to.
    if (k == 1)
        return S(" AND CC.CODIGO_CONTA_CONTABIL IN (SELECT NC.CODIGO_CONTA_CONTABIL FROM ZELTA_MAT.NOTA_ENTRADA_DOCUMENTOS D, "
                 "ZELTA_MAT.NOTA_ENTRADA_CUSTO NC WHERE D.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA "
                 "AND NC.SEQUENCIAL_NOTA_ENTRADA = D.NOTA_ENTRADA_RELACIONADA)");
    // Kind 2 goes from the invoice's items to the materials, and by family and group to the
    // expense account set for the company. The statement therefore needs :CODIGO_EMPRESA bound as
    // well as the invoice's key.
    if (k == 2)
        return S(" AND CC.CODIGO_CONTA_CONTABIL IN (SELECT G.CONTA_DESPESA_ESTOQUE FROM ZELTA_MAT.ITEM_ENTRADA I, "
                 "ZELTA_MAT.MATERIAL M, ZELTA_MAT.GRUPO_CONTA_CONTABIL G WHERE I.SEQUENCIAL_NOTA_ENTRADA = "
                 ":SEQUENCIAL_NOTA_ENTRADA AND M.CODIGO_MATERIAL = I.CODIGO_MATERIAL AND G.CODIGO_EMPRESA = :CODIGO_EMPRESA "
                 "AND G.CODIGO_FAMILIA = M.CODIGO_FAMILIA AND G.CODIGO_GRUPO = M.CODIGO_GRUPO)");
    // Another kind adds no condition, so callers can append the result without testing the kind
    // first.
    return QString();
}

// False for a field the data set lacks, for a null one and for one that holds just blanks, so it
// can take the result of findField directly.
bool preenchido(const db::Field* f) { return f && !f->isNull() && !f->asString().trimmed().isEmpty(); }

// Shorthand for the refusals with a fixed text; those that quote a value build TRecusaDistribuicao
// themselves. Without `campo` the refusal names no field to return to.
std::optional<TRecusaDistribuicao> recusa(const char* texto, ui::MsgDlgType tipo,
                                          TRecusaDistribuicao::Campo campo = TRecusaDistribuicao::Campo::Nenhum) {
    return TRecusaDistribuicao{S(texto), tipo, campo};
}

} // namespace

QString SqlContaDaEmpresa() { return S(kDaEmpresa); }
QString SqlRegraReferenciada(int referenciada) { return regraReferenciadaDe(referenciada); }

// Connects the three objects without opening them. `linhas` keeps a pointer to `atualizacao`, so
// the update object must live at least as long as the query uses it.
void PreparaDistribuicaoCusto(db::Query& linhas, db::UpdateSQL& atualizacao, db::Query& total) {
    linhas.sql().setText(S(kSqlDistribuicaoCusto));
    atualizacao.insertSQL().setText(
        S("INSERT /*PRG #1754*/ INTO ZELTA_MAT.NOTA_ENTRADA_CUSTO (ID_NOTA_ENTRADA_CUSTO, SEQUENCIAL_NOTA_ENTRADA, "
          "CODIGO_OBJETO_CUSTO, CODIGO_EMPENHO, CODIGO_CONTA_CONTABIL, VALOR, ORIGEM) VALUES (:ID_NOTA_ENTRADA_CUSTO, "
          ":SEQUENCIAL_NOTA_ENTRADA, :CODIGO_OBJETO_CUSTO, :CODIGO_EMPENHO, :CODIGO_CONTA_CONTABIL, :VALOR, :ORIGEM)"));
    // The row is found by its old key alone. The invoice's key and ORIGEM are not in the SET list,
    // so an edit cannot move a row to another invoice or change where it came from.
    atualizacao.modifySQL().setText(
        S("UPDATE /*PRG #1754*/ ZELTA_MAT.NOTA_ENTRADA_CUSTO SET CODIGO_OBJETO_CUSTO = :CODIGO_OBJETO_CUSTO, "
          "CODIGO_EMPENHO = :CODIGO_EMPENHO, CODIGO_CONTA_CONTABIL = :CODIGO_CONTA_CONTABIL, VALOR = :VALOR "
          "WHERE ID_NOTA_ENTRADA_CUSTO = :OLD_ID_NOTA_ENTRADA_CUSTO"));
    atualizacao.deleteSQL().setText(
        S("DELETE /*PRG #1754*/ FROM ZELTA_MAT.NOTA_ENTRADA_CUSTO WHERE ID_NOTA_ENTRADA_CUSTO = :OLD_ID_NOTA_ENTRADA_CUSTO"));
    // With cached updates, a posted row stays in memory until the updates are applied. Until then
    // kSqlTotalCusto and the balance check in ChecaLinhaDistribuicao, which read the table, do not
    // see it.
    linhas.setCachedUpdates(true);
    linhas.setUpdateObject(&atualizacao);
    linhas.setKeyFields(S("ID_NOTA_ENTRADA_CUSTO"));
    total.sql().setText(S(kSqlTotalCusto));
}

// Compares whole days and drops the time. With the start on 1 March, an entry on 29 February gives
// true, while an entry on 1 March at any hour gives false.
bool AntesSistemaCusto(const QVariant& dataEntrada) {
    const QVariant inicio = LeConfiguracao(S("Data_Sistema_Custo_NE"));
    if (inicio.isNull() || dataEntrada.isNull() || !dataEntrada.isValid()) return false;
    return inicio.toDateTime().date() > dataEntrada.toDateTime().date();
}

// USER is the database user of the connection, matched with USERNAME, so the rights follow the
// login and not a name passed in. A null flag counts as 0, that is, no right.
TDireitosDistribuicao DireitosDistribuicao() {
    db::Query q(DataBaseName());
    q.open(S("SELECT /*PRG #1754*/ NVL(PERMITE_EXCLUIR_DISTRIB_FIN, 0) PERMITE_EXCLUIR_DISTRIB_FIN, "
             "NVL(ALTERAR_DISTRIBUICAO, 0) ALTERAR_DISTRIBUICAO FROM ZELTA_RH.FUNCIONARIO WHERE USERNAME = USER"));
    TDireitosDistribuicao d;
    // Without a staff row the struct goes back with its defaults, both rights false.
    if (q.isEmpty()) return d;
    d.alteraExclui = q.fieldByName(S("PERMITE_EXCLUIR_DISTRIB_FIN")).asInteger() != 0;
    d.alteraAprovados = q.fieldByName(S("ALTERAR_DISTRIBUICAO")).asInteger() != 0;
    return d;
}

// Needs a row positioned on the title. A data set without SITUACAO_APROVACAO gives false; one
// without ORIGEM is judged by the approval alone. So "A" with ORIGEM "P" is false, and "A" or "V"
// with another origin is true.
bool TituloAprovadoOuVistado(const db::DataSet& titulo) {
    const db::Field* aprovacao = titulo.findField(S("SITUACAO_APROVACAO"));
    const db::Field* origem = titulo.findField(S("ORIGEM"));
    if (!aprovacao) return false;
    const QString a = aprovacao->asString();
    return (a == QLatin1String("A") || a == QLatin1String("V")) && (!origem || origem->asString() != QLatin1String("P"));
}

// In the unified chart the commitment code is also the account number, which is why it is compared
// with CC.CONTA. The same number may exist both in the company and in its head company: ORDEM is 0
// for the company's own account and 1 for the other, and the ascending sort on that fifth column
// puts the own account on the first row, the one read here.
TContaDoEmpenho ContaDoEmpenho(const QVariant& empenho, const QVariant& empresa) {
    TContaDoEmpenho r;
    // A null commitment gives the empty result without a query.
    if (empenho.isNull()) return r;
    db::Query q(DataBaseName());
    abre(q,
         S("SELECT /*PRG #1754*/ CC.CODIGO_CONTA_CONTABIL, NVL(CC.POSSUI_CENTRO_CUSTO, 0) POSSUI_CENTRO_CUSTO, "
           "(SELECT COUNT(*) FROM ZELTA_FIS.CONTA_CONTABIL_OBJETO_CUSTO R WHERE R.CODIGO_CONTA_CONTABIL = "
           "CC.CODIGO_CONTA_CONTABIL) POSSUI_OBJETO_CUSTO, (SELECT DECODE(COUNT(*), 1, MAX(R.CODIGO_OBJETO_CUSTO)) "
           "FROM ZELTA_FIS.CONTA_CONTABIL_OBJETO_CUSTO R WHERE R.CODIGO_CONTA_CONTABIL = CC.CODIGO_CONTA_CONTABIL) "
           "OBJETO_UNICO, DECODE(CC.CODIGO_EMPRESA, :CODIGO_EMPRESA, 0, 1) ORDEM "
           "FROM ZELTA_FIS.CONTA_CONTABIL CC WHERE CC.CONTA = :CODIGO_EMPENHO") +
             S(kDaEmpresa) + S(" ORDER BY 5"),
         {{S("CODIGO_EMPENHO"), empenho}, {S("CODIGO_EMPRESA"), empresa}});
    if (q.isEmpty()) return r;
    r.encontrada = true;
    r.codigoContaContabil = q.fieldByName(S("CODIGO_CONTA_CONTABIL")).value();
    r.possuiCentroCusto = int(q.fieldByName(S("POSSUI_CENTRO_CUSTO")).asInteger());
    r.objetos = int(q.fieldByName(S("POSSUI_OBJETO_CUSTO")).asInteger());
    // The DECODE over COUNT gives the object's code when exactly one is linked and null for none
    // or several. With three objects linked, `objetos` is 3 and this stays null.
    r.objetoUnico = q.fieldByName(S("OBJETO_UNICO")).value();
    if (!r.objetoUnico.isNull())
        r.descricaoObjetoUnico = BuscaValor(S("ZELTA_GER.OBJETO_CUSTO"), S("DESCRICAO"), S("CODIGO_OBJETO_CUSTO"), QString(),
                                            r.objetoUnico);
    return r;
}

// Three outcomes follow from the account. A cost centre flag of 1 with one object sets that object
// and locks the edit; a flag of 1 with 3 objects, or with none, leaves the field alone and open; a
// flag of 0 clears the object and locks it. An account that was not found has the flag at 0, so it
// clears and locks too.
bool AplicaContaNaLinha(db::DataSet& linha, const QVariant& empenho, const TContaDoEmpenho& conta, bool muda) {
    const bool unico = conta.possuiCentroCusto == 1 && conta.objetos == 1;
    const bool livre = !unico && conta.possuiCentroCusto != 0;
    // Without a change just the lock is worked out. The row is not touched, so showing a stored
    // row does not put it into edit mode or replace the object chosen earlier.
    if (!muda) return !livre;
    // A row already being inserted or edited keeps its state; calling edit on a new row is
    // avoided.
    if (linha.state() == db::State::Browse) linha.edit();
    // The commitment code serves as the account number in the unified chart. Check 3 of
    // ChecaLinhaDistribuicao later turns this number into the account's key.
    linha.fieldByName(S("CONTA")).setValue(empenho);
    db::Field& objeto = linha.fieldByName(S("CODIGO_OBJETO_CUSTO"));
    // The description is optional: it is updated along with the code when the data set has it, so
    // that the name on screen does not belong to an earlier object.
    db::Field* descricao = linha.findField(S("DESCRICAO_OBJETO_CUSTO"));
    if (unico) {
        objeto.setValue(conta.objetoUnico);
        if (descricao) descricao->setValue(conta.descricaoObjetoUnico);
    } else if (!livre) {
        objeto.clear();
        if (descricao) descricao->clear();
    }
    return !livre;
}

// Besides judging the row it writes to it: check 3 stores the account's key. The row must
// therefore be in insert or edit state when it is called. The checks stop at the first refusal, so
// a refusal by checks 0 to 2 leaves the account's key as it was.
std::optional<TRecusaDistribuicao> ChecaLinhaDistribuicao(db::DataSet& linha, const TContextoDistribuicao& c) {
    using Campo = TRecusaDistribuicao::Campo;
    const QVariant empenho = linha.fieldByName(S("CODIGO_EMPENHO")).value();
    const QVariant objeto = linha.fieldByName(S("CODIGO_OBJETO_CUSTO")).value();
    // One list for the statements below; `abre` gives each statement just the parameters it names.
    const Parametros p{{S("CODIGO_EMPENHO"), empenho},
                       {S("CODIGO_OBJETO_CUSTO"), objeto},
                       {S("CODIGO_EMPRESA"), c.empresa},
                       {S("SEQUENCIAL_NOTA_ENTRADA"), c.nota}};
    const bool unificado = c.planoUnificado != 0;

    // 0. The value: never below zero (it would let the other rows pass the
    // invoice's value), never beyond what the other rows leave of it.
    if (db::Field* valor = linha.findField(S("VALOR")); valor && !valor->isNull()) {
        const core::Decimal v = valor->asDecimal();
        if (v.isNegative())
            return TRecusaDistribuicao{S("Atenção! O valor da distribuição não pode ser negativo. Valor informado: ") +
                                           ui::valueText(ui::ValueKind::Money, v) + S(". Por favor verifique!"),
                                       ui::mtError};
        db::Field* id = linha.findField(S("ID_NOTA_ENTRADA_CUSTO"));
        // What the invoice leaves for this row, taken from the stored rows without its own. With a
        // total of 1000,00, another row of 600,00 and this row stored at 300,00, the result is
        // 400,00, so it may be raised to 400,00. Counting its own 300,00 would wrongly allow just
        // 100,00. A new row without a key is compared as -1, because a comparison with null would
        // drop the other rows from the sum.
        const core::Decimal saldo = core::Decimal::fromVariant(db::Query::scalar(
            S("SELECT /*PRG #1754*/ CASE WHEN NVL(N.VALOR_TOTAL, 0) = 0 AND NVL(T.NOTA_TRANSFERENCIA_ICMS, 0) = 1 THEN "
              "(SELECT NVL(SUM(TE.IMPOSTO_CREDITADO), 0) FROM ZELTA_MAT.TRIBUTACAO_ENTRADA TE "
              "WHERE TE.SEQUENCIAL_NOTA_ENTRADA = N.SEQUENCIAL_NOTA_ENTRADA AND TE.CODIGO_TIPO_IMPOSTO = 1 "
              "AND TE.CODIGO_TIPO_TRIBUTACAO <> 2 AND TE.IMPOSTO_CREDITADO > 0) ELSE NVL(N.VALOR_TOTAL, 0) END "
              "- NVL((SELECT SUM(C.VALOR) FROM ZELTA_MAT.NOTA_ENTRADA_CUSTO C WHERE C.SEQUENCIAL_NOTA_ENTRADA = "
              "N.SEQUENCIAL_NOTA_ENTRADA AND C.ID_NOTA_ENTRADA_CUSTO <> NVL(:ID, -1)), 0) "
              "FROM ZELTA_MAT.NOTA_ENTRADA N "
              "LEFT JOIN ZELTA_MAT.CATEGORIA_NOTA_ENTRADA T ON T.CODIGO_CATEGORIA = N.SEQUENCIAL_CATEGORIA_ENTRADA "
              "WHERE N.SEQUENCIAL_NOTA_ENTRADA = :NOTA"),
            {{S("ID"), id ? id->value() : QVariant()}, {S("NOTA"), c.nota}}, 0));
        // Both sides are rounded to cents so that a fraction below a cent does not refuse the row:
        // 400,004 against 400,00 passes, 400,01 does not.
        if (v.rounded(2) > saldo.rounded(2))
            return TRecusaDistribuicao{S("Valor maior que saldo a ser Distribuído!!!"), ui::mtWarning};
    }

    // Outside the unified chart the lookup is skipped and the default stays, with no objects and
    // no cost centre; the checks that read it run under the unified chart.
    const TContaDoEmpenho conta = unificado ? ContaDoEmpenho(empenho, c.empresa) : TContaDoEmpenho{};

    // 1. The commitment with the cost object, for the connected user.
    if (!empenho.isNull() && !objeto.isNull()) {
        if (unificado) {
            // The user must be linked to the active cost object, the object to the account, and
            // the account must be a last-level one with the commitment's number, within the
            // company and the referenced-invoice rule.
            const bool permitido = existe(
                S("SELECT /*PRG #1754*/ 1 FROM ZELTA_GER.OBJETO_CUSTO O, ZELTA_GER.OBJETO_CUSTO_FUNCIONARIO C, "
                  "ZELTA_FIS.CONTA_CONTABIL_OBJETO_CUSTO E, ZELTA_FIS.CONTA_CONTABIL CC, ZELTA_RH.FUNCIONARIO F, "
                  "ZELTA_GER.EMPENHO EM WHERE O.CODIGO_OBJETO_CUSTO = C.CODIGO_OBJETO_CUSTO "
                  "AND E.CODIGO_OBJETO_CUSTO = O.CODIGO_OBJETO_CUSTO AND O.CODIGO_OBJETO_CUSTO = :CODIGO_OBJETO_CUSTO "
                  "AND F.CODIGO_FUNCIONARIO = C.CODIGO_FUNCIONARIO AND F.USERNAME = USER AND O.ATIVO = 1 "
                  "AND EM.CODIGO_EMPENHO = CC.CONTA AND E.CODIGO_CONTA_CONTABIL = CC.CODIGO_CONTA_CONTABIL "
                  "AND NVL(EM.CODIGO_EMPENHO, :CODIGO_EMPENHO) = :CODIGO_EMPENHO "
                  "AND ZELTA_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS(CC.CODIGO_CONTA_CONTABIL) = 0") +
                    S(kDaEmpresa) + SqlRegraReferenciada(c.referenciada),
                p);
            // A missing permission refuses here when the account offers a choice, that is, more
            // than one object. With a single one the object is dictated by the account, as
            // AplicaContaNaLinha sets it, and check 4 still compares it with the account's links.
            if (!permitido && conta.objetos > 1)
                return recusa("Objeto Custo e Conta Contábil não cadastrados ou não permitido para o usuário!", ui::mtWarning,
                              Campo::ObjetoCusto);
        } else if (!existe(S("SELECT /*PRG #1754*/ 1 FROM ZELTA_GER.OBJETO_CUSTO O, ZELTA_GER.OBJETO_CUSTO_FUNCIONARIO C, "
                             "ZELTA_RH.FUNCIONARIO F, ZELTA_GER.EMPENHO_CONTA E WHERE O.CODIGO_OBJETO_CUSTO = "
                             ":CODIGO_OBJETO_CUSTO AND C.CODIGO_OBJETO_CUSTO = O.CODIGO_OBJETO_CUSTO "
                             "AND F.CODIGO_FUNCIONARIO = C.CODIGO_FUNCIONARIO AND F.USERNAME = USER "
                             "AND E.CODIGO_OBJETO_CUSTO = O.CODIGO_OBJETO_CUSTO AND E.CODIGO_EMPENHO = :CODIGO_EMPENHO "
                             "AND E.CODIGO_EMPRESA = :CODIGO_EMPRESA"),
                           p)) {
            // In the separate chart the pair must be registered in EMPENHO_CONTA for the invoice's
            // company, and the user must be linked to the object. Focus goes back to the cost
            // object.
            return recusa("Objeto Custo e Empenho não cadastrados ou não permitido para o usuário!", ui::mtWarning,
                          Campo::ObjetoCusto);
        }
    }
    // 2. A commitment of expenses or of non-operational items.
    if (!empenho.isNull() &&
        !existe(S("SELECT /*PRG #1754*/ 1 FROM ZELTA_GER.EMPENHO E, ZELTA_GER.GRUPO_EMPENHO G WHERE E.CODIGO_EMPENHO = "
                  ":CODIGO_EMPENHO AND G.CODIGO_GRUPO_EMPENHO = E.CODIGO_GRUPO_EMPENHO AND G.TIPO IN ('D', 'I')"),
                p))
        return recusa("O empenho deve pertencer a um grupo de empenho do tipo 'Despesas' ou 'Não Operacionais' !", ui::mtError);
    // 3. The account number: of the company, and of the last level.
    if (db::Field* numero = linha.findField(S("CONTA")); preenchido(numero)) {
        // Skipped when the row has no account number, in which case CODIGO_CONTA_CONTABIL keeps
        // its present value.
        db::Query q(DataBaseName());
        abre(q,
             S("SELECT /*PRG #1754*/ CC.CODIGO_CONTA_CONTABIL, ZELTA_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS("
               "CC.CODIGO_CONTA_CONTABIL) FILHOS FROM ZELTA_FIS.CONTA_CONTABIL CC WHERE CC.CONTA = :CONTA") +
                 S(kDaEmpresa),
             {{S("CONTA"), numero->asString().trimmed()}, {S("CODIGO_EMPRESA"), c.empresa}});
        if (q.isEmpty()) return recusa("Conta Contábil inválida !", ui::mtError, Campo::Conta);
        // An account with children is a heading that sums others, so a value may not be posted to
        // it.
        if (q.fieldByName(S("FILHOS")).asInteger() == 1)
            return recusa("Conta Contábil não é do último nível !", ui::mtError, Campo::Conta);
        // The row is edited by number but stored by key, and the key is resolved here, once the
        // number has passed. Without this step a changed number would be saved with the previous
        // account's key.
        linha.fieldByName(S("CODIGO_CONTA_CONTABIL")).setValue(q.fieldByName(S("CODIGO_CONTA_CONTABIL")).value());
    }
    // 4. In the unified chart the commitment is an account that decides the cost object.
    if (c.planoUnificado != 1 || empenho.isNull()) return std::nullopt;
    // When the account has linked objects, the row's object must be one of them and active. An
    // empty object is refused as well, since a comparison with null finds no row; an account with
    // linked objects thus makes the field mandatory.
    if (conta.objetos > 0 &&
        !existe(S("SELECT /*PRG #1754*/ O.CODIGO_OBJETO_CUSTO \"Objeto Custo\", O.DESCRICAO \"Descrição\" "
                  "FROM ZELTA_GER.OBJETO_CUSTO O WHERE O.ATIVO = 1 AND O.CODIGO_OBJETO_CUSTO = :CODIGO_OBJETO_CUSTO "
                  "AND O.CODIGO_OBJETO_CUSTO IN (SELECT R.CODIGO_OBJETO_CUSTO FROM ZELTA_FIS.CONTA_CONTABIL_OBJETO_CUSTO R "
                  "WHERE R.CODIGO_CONTA_CONTABIL = :CODIGO_CONTA_CONTABIL)"),
                {{S("CODIGO_OBJETO_CUSTO"), objeto}, {S("CODIGO_CONTA_CONTABIL"), conta.codigoContaContabil}}))
        return recusa("Objeto de Custo não permitido para esta Conta Contábil! Verificar Tabela de Rateio! ", ui::mtError);
    // The opposite case: an account without a cost centre takes no object at all.
    if (conta.possuiCentroCusto == 0 && !objeto.isNull())
        return TRecusaDistribuicao{S("Objeto de Custo não Permitido! A Conta Contábil ") + empenho.toString() +
                                       S(" não requer Objeto de Custo! Verifique o Cadastro de Plano de Contas !"),
                                   ui::mtError, Campo::Nenhum};
    // Last, the commitment itself must be active, of financial type 1, and match a last-level
    // account that the company and the referenced-invoice rule allow.
    if (!existe(S("SELECT /*PRG #1754*/ 1 FROM ZELTA_GER.EMPENHO E, ZELTA_FIS.CONTA_CONTABIL CC WHERE E.CODIGO_EMPENHO = "
                  ":CODIGO_EMPENHO AND E.ATIVO = 1 AND E.TIPO_EMPENHO_FINANCEIRO = 1 AND CC.CONTA = E.CODIGO_EMPENHO "
                  "AND ZELTA_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS(CC.CODIGO_CONTA_CONTABIL) = 0") +
                    S(kDaEmpresa) + SqlRegraReferenciada(c.referenciada),
                p))
        return recusa("Conta Contábil inválida, não pertencente á empresa ou não visível no Módulo Financeiro! É necessário "
                      "configurá-la no cadastro de Plano de Contas! ",
                      ui::mtError);
    return std::nullopt;
}

// Works from the entry date, the undistributed balance and the invoice's settings, and touches no
// control; the window applies the result when `aplica` is true.
TBotoesTitulos BotoesTitulosPelaDistribuicao(const QVariant& dataEntrada, const core::Decimal& aDistribuir,
                                             const QString& situacao, int obrigatorioTituloPagar,
                                             int creditoIcmsAtivoPermanente) {
    TBotoesTitulos b;
    const QVariant inicio = LeConfiguracao(S("Data_Sistema_Custo_NE"));
    // Unlike AntesSistemaCusto, a missing start date or entry date ends here too: there is then no
    // cost system to wait for, and `aplica` stays false.
    if (inicio.isNull() || dataEntrada.isNull() || !dataEntrada.isValid() ||
        inicio.toDateTime().date() > dataEntrada.toDateTime().date())
        return b;
    b.aplica = true;
    // A nonzero creditoIcmsAtivoPermanente keeps the three buttons off, even with the balance at
    // zero.
    const bool livre = creditoIcmsAtivoPermanente == 0;
    // Titles wait while part of the value is undistributed (or too much was).
    if (!aDistribuir.isZero()) return b;
    // With a zero balance and `livre`, a situation other than "F" and an obrigatorioTituloPagar
    // other than 2 give add, change and delete; in the remaining cases a title may just be
    // changed.
    if (situacao != QLatin1String("F") && obrigatorioTituloPagar != 2) {
        b.adiciona = b.modifica = b.exclui = livre;
    } else {
        b.modifica = livre;
    }
    return b;
}

// Looks the company up by its own code under the permission condition, so the answer is that same
// code or null.
QVariant EmpresaPermitidaTitulo(const QVariant& empresa) {
    return BuscaValor(QStringLiteral("ZELTA_FIS.EMPRESA"), QStringLiteral("Codigo_Empresa"), QStringLiteral("Codigo_Empresa"),
                      QStringLiteral("zelta.permissao_empresa(codigo_empresa) = 1"), empresa);
}

// With fixa 60 and linha 20, 3 rows give 120, 15 rows count as 10 and give 260, and 2 rows give
// 100, raised to 115. Without rows a tab of 600 gives 300. Once there are rows the tab's height no
// longer counts.
int AlturaGrupoDistribuicao(int alturaAba, int linhas, int fixa, int linha) {
    int altura = alturaAba / 2;
    if (linhas > 0) altura = fixa + std::min(linhas, 10) * linha;
    return std::max(altura, 115);
}

} // namespace zelta::detalhe_entrada
