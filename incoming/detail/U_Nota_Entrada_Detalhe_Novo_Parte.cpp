// The note's party (the supplier of a purchase, the customer of a return): the
// lookups behind the code and CNPJ edits, the captions in front of the empty
// fields, the party's rural property, and the enabling of the whole form.
#include "incoming/detail/U_Nota_Entrada_Detalhe_Novo_p.h"
#include "incoming/detail/CamposDetalhe.h"

#include "frame/C_PesquisaGlobal5.h"
#include "frame/U_DataModule_Library.h"
#include "frame/U_ZELTA.h"
#include "incoming/list/U_Nota_Entrada_Novo.h"
#include "platform/core/Exception.h"
#include "platform/ui/Dialogs.h"

#include <QScopeGuard>
#include <QTabWidget>

namespace zelta {

using detalhe_entrada::editando;

namespace {


// One statement serves both searches. The caller gives the unused side a value meant not to match:
// code 0 when searching by CNPJ, or a null CNPJ, which SQL equality never matches, when searching
// by code.
const char* const kSqlFornecedor =
    " SELECT /*PRG #1754*/ codigo_fornecedor, Razao_Social, CGC, UF, ID_ENTIDADE "
    "FROM ZELTA_MAT.FORNECEDOR  WHERE CODIGO_FORNECEDOR = :CODIGO_FORNECEDOR     OR CGC = :CGC_FORNECEDOR ";

// The customer's counterpart, with the same either-or search and the same way of switching one
// side off.
const char* const kSqlCliente =
    " SELECT /*PRG #1754*/ codigo_cliente, Razao_Social, UF, cgc, id_entidade "
    "FROM ZELTA_FIN.CLIENTE   WHERE CODIGO_CLIENTE = :codigo_cliente     OR CGC = :CGC_CLIENTE ";

// Country, entity type and rural property of a supplier.
const char* const kSqlPaisTipoPropriedade = R"(SELECT /*PRG #1754*/ P.CODIGO_PAIS, E.TIPO_ENTIDADE,
       MAX(PR.ID_PROPRIEDADE_RURAL) ID_PROPRIEDADE_RURAL
  FROM ZELTA_MAT.FORNECEDOR F
  LEFT JOIN ZELTA_VEN.V_PROPRIEDADE_RURAL PR ON PR.ID_ENTIDADE = F.ID_ENTIDADE
  JOIN ZELTA_VEN.ENTIDADE E ON E.ID_ENTIDADE = F.ID_ENTIDADE
  LEFT JOIN ZELTA_FIS.PAIS P ON P.ID_PAIS = E.ID_PAIS
 WHERE F.CODIGO_FORNECEDOR = :CODIGO_FORNECEDOR
 GROUP BY P.CODIGO_PAIS, E.TIPO_ENTIDADE)";

// Used as a yes-or-no question: the caller tests whether a row came back and does not read the
// identifiers.
const char* const kSqlPropriedadesCliente = R"(SELECT /*PRG #6753*/ PR.ID_PROPRIEDADE_RURAL
  FROM ZELTA_VEN.V_PROPRIEDADE_RURAL PR
  JOIN ZELTA_FIN.CLIENTE C ON C.ID_ENTIDADE = PR.ID_ENTIDADE
 WHERE C.CODIGO_CLIENTE = :CODIGO_CLIENTE)";

// The state is reached from the property's postal code through its city. The left joins keep the
// property's row when either link is missing, with a null state.
const char* const kSqlUfPropriedade = R"(SELECT /*PRG #6753*/ CI.UF
  FROM ZELTA_VEN.V_PROPRIEDADE_RURAL PR
  LEFT JOIN ZELTA_FIN.CEP CP ON CP.CEP = PR.CEP
  LEFT JOIN ZELTA_FIN.CIDADE CI ON CI.CODIGO_CIDADE = CP.CODIGO_CIDADE
 WHERE PR.ID_PROPRIEDADE_RURAL = :ID_PROPRIEDADE_RURAL)";

// The properties of the note's party entity, for the property search.
const char* const kSqlPesquisaPropriedade =
    R"(SELECT /*PRG #6753*/ PR.ID_PROPRIEDADE_RURAL "Código", PR.DESCRICAO "Descrição"
  FROM ZELTA_VEN.V_PROPRIEDADE_RURAL PR
 WHERE PR.ID_ENTIDADE = :ID_ENTIDADE)";

// The quoted aliases double as column names for the search window; "Razão Social" is passed to it
// by that exact text, so the two must change together.
const char* const kSqlFornecedoresDoCnpj =
    R"(SELECT /*PRG #1754*/ CODIGO_FORNECEDOR "Código", RAZAO_SOCIAL "Razão Social",
       ENDERECO "Endereço", UF "UF"
  FROM ZELTA_MAT.FORNECEDOR
 WHERE CGC = :CGC)";

const char* const kInativoFornecedor =
    "Atenção! Esse Fornecedor encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! ";
const char* const kInativoCliente =
    "Atenção! Esse Cliente encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! ";

// The expense-contract columns a change of supplier leaves behind.
const char* const kColunasContrato[] = {"ID_CONTRATO", "DESCRICAO_CONTRATO", "VALOR_TITULO", "NUMERO_TITULO",
                                        "VENCIMENTO_PARCELA"};

} // namespace

// --- Captions over the empty party fields ----------------------------------------------

void TF_Nota_Entrada_Detalhe_Novo::ExibeCamposTransparentes() {
    // The two captions move together: they lie on top when both party fields are empty and neither
    // edit has the focus. Typing just a code therefore uncovers the CNPJ edit as well.
    db::Query& n = nota();
    auto vazio = [&n](const QString& campo) {
        const db::Field* f = n.findField(campo);
        // A column the dataset does not have counts as empty, so the test does not fail on it.
        return !f || f->asString().trimmed().isEmpty();
    };
    const bool frente = vazio(DBEdit1->dataField()) && vazio(DBEdtCNPJPessoa->dataField()) && !DBEdit1->hasFocus() &&
                        !DBEdtCNPJPessoa->hasFocus();
    for (const auto& [capa, campo] : {std::pair<QWidget*, QWidget*>{edtCodTransparente, DBEdit1},
                                      std::pair<QWidget*, QWidget*>{edtCNPJTransparente, DBEdtCNPJPessoa}}) {
        if (frente) {
            capa->raise();
            campo->lower();
        } else {
            campo->raise();
            capa->lower();
        }
    }
    // Each refresh of the captions also queries the party's properties, and it can put the note in
    // edit mode if a property must be cleared.
    VerificaPropriedadeRural();
}

// --- The party edits --------------------------------------------------------------------

void TF_Nota_Entrada_Detalhe_Novo::ParteEnter(QObject*) {
    // Remembers the code on entry, so that CarregaFornecedor can skip its work when the user
    // leaves without changing it.
    vCGCFornecedorold = nota().fieldByName("CODIGO_FORNECEDOR").asString();
    ExibeCamposTransparentes();
}

void TF_Nota_Entrada_Detalhe_Novo::ParteChange(QObject*) {
    // Reacts while the user is in the code edit; values that the lookups write when the focus is
    // elsewhere must not clear the accounts.
    if (!DBEdit1->hasFocus()) return;
    db::Query& n = nota();
    if (!editando(n)) return;
    // An agent's or entity's account belongs to the party it was chosen for.
    auto limpa = [&n](const char* coluna) {
        // Columns that are absent or already null are passed over, so the note is not touched
        // without need.
        if (db::Field* f = n.findField(QString::fromLatin1(coluna)); f && !f->isNull()) f->clear();
    };
    if (valida_comissao) limpa("ID_CONTA_CORRENTE_AGENTE");
    if (valida_comissao_compra || valida_fechamento_frete_compra) limpa("ID_CONTA_CORRENTE_ENTIDADE");
}

void TF_Nota_Entrada_Detalhe_Novo::DBEdit1Exit(QObject*) { saiParte(false); }

void TF_Nota_Entrada_Detalhe_Novo::DBEdtCNPJPessoaExit(QObject*) { saiParte(true); }

// Shared exit of both edits: work out which edit was left, look the party up, let the rural
// property override the state, then bring the carrier into line if the party changed.
void TF_Nota_Entrada_Detalhe_Novo::saiParte(bool porCnpj) {
    db::Query& n = nota();
    auto campo = [&n](const char* nome) -> db::Field& { return n.fieldByName(nome); };
    // Runs on every way out, including the Abort thrown for an inactive party, so the remembered
    // code and the captions match what the fields then hold.
    const auto fim = qScopeGuard([&] {
        vCGCFornecedorold = campo("CODIGO_FORNECEDOR").asString();
        ExibeCamposTransparentes();
    });
    if (!editando(n)) {
        codigo_fornecedor_pesquisa_lupa = 0;
        return;
    }
    // The edit left empty empties the other one: the party is looked up again from scratch.
    ui::DBEdit* saiu = porCnpj ? DBEdtCNPJPessoa : DBEdit1;
    ui::DBEdit* outro = porCnpj ? DBEdit1 : DBEdtCNPJPessoa;
    // With supplier 120 loaded, erasing the code erases the CNPJ too; otherwise the old CNPJ would
    // stay beside an empty code.
    if (n.fieldByName(saiu->dataField()).asString().trimmed().isEmpty()) n.fieldByName(outro->dataField()).clear();
    // Must be set before the lookup: both Carrega methods read ctrl to choose between searching by
    // CNPJ and by code.
    ctrl = saiu;
    // The column that the code edit is bound to decides the kind of party; anything but
    // CODIGO_FORNECEDOR is treated as a customer.
    if (DBEdit1->dataField().compare(QLatin1String("CODIGO_FORNECEDOR"), Qt::CaseInsensitive) != 0)
        CarregaCliente();
    else
        CarregaFornecedor();
    // Has to follow the lookup, which writes the party's own state into the same column. When a
    // property is set, the state of the property's city replaces it.
    if (!campo("ID_PROPRIEDADE_RURAL").isNull()) {
        db::Query uf(DataBaseName());
        uf.open(QString::fromUtf8(kSqlUfPropriedade),
                {{QStringLiteral("ID_PROPRIEDADE_RURAL"), campo("ID_PROPRIEDADE_RURAL").value()}});
        if (!uf.isEmpty()) campo("UF_CLIENTE_FORNECEDOR").setValue(uf.fieldByName("UF").value());
    }
    // Both codes are compared, since the party may be of either kind. Leaving the edit again with
    // the same party does not disturb the carrier.
    if (campo("CODIGO_CLIENTE").value() != v_codigo_cliente_old ||
        campo("CODIGO_FORNECEDOR").value() != v_codigo_fornecedor_old) {
        // A CT-e's carrier follows its party; other notes are only offered the issuer as carrier.
        if (ehCTeComTransporte())
            AtualizaTransportadoraCTe();
        else
            AlteraEmitente();
    }
    // Not reached when the lookup throws Abort, so the next exit still compares with the last
    // party that was accepted.
    v_codigo_cliente_old = campo("CODIGO_CLIENTE").value();
    v_codigo_fornecedor_old = campo("CODIGO_FORNECEDOR").value();
}

// Clears what belonged to the former party, finds the supplier by the edit that was left, refuses
// an inactive one, fills the note, and last sets the rural property and the field masks.
void TF_Nota_Entrada_Detalhe_Novo::CarregaFornecedor() {
    db::Query& n = nota();
    if (!editando(n)) return;
    auto campo = [&n](const char* nome) -> db::Field& { return n.fieldByName(nome); };
    // An empty code counts as 0: the supplier is then always looked up (by the CNPJ typed instead).
    const QString codigoTexto = campo("CODIGO_FORNECEDOR").asString().trimmed();
    const bool zero = codigoTexto.isEmpty() || codigoTexto == QLatin1String("0");
    // Entering with 120 and leaving with 120 changes nothing, and the contract columns survive. An
    // empty code or 0 never takes this way out, even if it was the same on entry.
    if (codigoTexto == vCGCFornecedorold.toString() && !zero) return;

    for (const char* c : {"CODIGO_CLIENTE", "RAZAO_SOCIAL_CLIENTE", "CODIGO_CLIENTE_FORNECEDOR",
                          "NOME_CLIENTE_FORNECEDOR", "UF_CLIENTE_FORNECEDOR"})
        campo(c).clear();
    // Looked up one by one because the dataset may lack some of them.
    for (const char* c : kColunasContrato)
        if (db::Field* f = n.findField(QString::fromLatin1(c))) f->clear();

    // By CNPJ from the CNPJ edit (or its caption), else by code.
    const bool porCnpj = ctrl == DBEdtCNPJPessoa || ctrl == edtCNPJTransparente;
    db::Query q(DataBaseName());
    // The parameters are read from the note here, before the loop below clears those same fields;
    // swapping the two steps would search for nothing.
    q.open(QString::fromUtf8(kSqlFornecedor),
           {{QStringLiteral("CODIGO_FORNECEDOR"), porCnpj ? QVariant(0) : campo("CODIGO_FORNECEDOR").value()},
            {QStringLiteral("CGC_FORNECEDOR"), porCnpj ? campo("CGC_FORNECEDOR").value() : QVariant()}});
    // Cleared before the result is examined, so an unknown supplier or a refused one leaves the
    // note with no party and not with the former one.
    for (const char* c : {"CODIGO_FORNECEDOR", "RAZAO_SOCIAL_FORNECEDOR", "NOME_CLIENTE_FORNECEDOR",
                          "CODIGO_CLIENTE_FORNECEDOR", "UF_CLIENTE_FORNECEDOR", "CGC_FORNECEDOR"})
        campo(c).clear();
    if (q.isEmpty()) return;

    // A supplier without an entity passes. When EntidadeAtiva answers 0 the user is told and Abort
    // is thrown, before any of the supplier's data is written to the note.
    auto recusaInativo = [](const QVariant& entidade) {
        if (entidade.isNull() || EntidadeAtiva(entidade.toDouble()) != 0) return;
        ui::Dialogs::messageDlg(QString::fromUtf8(kInativoFornecedor), ui::mtError, ui::mbOK);
        throw Abort();
    };
    QVariant codigo, razao, uf, entidade;
    // Taken from the first row; in a search by CNPJ all the rows share it.
    const QVariant cnpj = q.fieldByName("CGC").value();
    if (q.recordCount() == 1) {
        entidade = q.fieldByName("ID_ENTIDADE").value();
        recusaInativo(entidade);
        codigo = q.fieldByName("CODIGO_FORNECEDOR").value();
        razao = q.fieldByName("RAZAO_SOCIAL").value();
        uf = q.fieldByName("UF").value();
    } else {
        // Several suppliers can share a CNPJ, so the user picks one. If nothing is picked the code
        // comes back null: the note then keeps the CNPJ, with code, name, state and entity empty.
        const FornecedorEscolhido e = SelecionaFornecedorPorCnpj(cnpj);
        // A supplier chosen among those sharing the CNPJ must be as active as one typed by code.
        if (!e.codigo.isNull()) {
            // The choice brings back a code, a name and a state but no entity, which the activity
            // test and the note both need.
            entidade = db::Query::scalar(QStringLiteral("SELECT /*PRG #1754*/ ID_ENTIDADE FROM ZELTA_MAT.FORNECEDOR "
                                                        "WHERE CODIGO_FORNECEDOR = :CODIGO"),
                                         {{QStringLiteral("CODIGO"), e.codigo}}, QVariant());
            recusaInativo(entidade);
        }
        codigo = e.codigo;
        razao = e.razaoSocial;
        uf = e.uf;
    }
    campo("CODIGO_FORNECEDOR").setValue(codigo);
    // The code and name go both to the supplier's own columns and to the shared party columns, so
    // supplier 120 appears as 120 in either place. CarregaCliente fills the shared ones in the
    // same way.
    campo("CODIGO_CLIENTE_FORNECEDOR").setValue(codigo);
    campo("RAZAO_SOCIAL_FORNECEDOR").setValue(razao);
    campo("NOME_CLIENTE_FORNECEDOR").setValue(razao);
    campo("UF_CLIENTE_FORNECEDOR").setValue(uf);
    campo("CGC_FORNECEDOR").setValue(cnpj);
    // The party's entity: a carrier of the same entity may become the note's carrier.
    campo("ID_ENTIDADE").setValue(entidade);
    // Stops after the fields are written, since properties and masks need a definite supplier.
    if (codigo.isNull()) return;

    db::Query dados(DataBaseName());
    // One query feeds both steps below. Its MAX folds several properties into one: for 7 and 12 it
    // gives 12, but here it matters just whether the value is null.
    dados.open(QString::fromUtf8(kSqlPaisTipoPropriedade), {{QStringLiteral("CODIGO_FORNECEDOR"), codigo}});
    HabilitaPropriedadeRural(!dados.isEmpty() && !dados.fieldByName("ID_PROPRIEDADE_RURAL").isNull());
    aplicaMascarasFornecedor(
        dados.isEmpty() ? QVariant() : dados.fieldByName("CODIGO_PAIS").value(),
        dados.isEmpty() ? QString() : dados.fieldByName("TIPO_ENTIDADE").asString());
}

// Sets the masks in both directions, so that changing the supplier does not leave the former one's
// masks on the fields.
void TF_Nota_Entrada_Detalhe_Novo::aplicaMascarasFornecedor(const QVariant& codigoPais, const QString& tipoEntidade) {
    db::Query& n = nota();
    // Country code 55 sets the plate mask; any other code, or none, removes it. A dataset without
    // the plate column is skipped.
    if (db::Field* placa = n.findField(QStringLiteral("PLACA_VEICULO")))
        placa->setEditMask(!codigoPais.isNull() && codigoPais.toInt() == 55 ? QStringLiteral("LLL 0A00") : QString());
    db::Field* numero = n.findField(QStringLiteral("NOTA_ENTRADA"));
    if (!numero) return;
    // An empty entity type counts as different from "E" and so gets the configured document mask.
    // If the parameters are not open the mask is empty, which leaves the number unformatted.
    if (tipoEntidade != QLatin1String("E")) {
        const QString mascara =
            lista_->Q_NotaEntradaParametro.active()
                ? lista_->Q_NotaEntradaParametro.fieldByName("MASCARA_NUMERO_DOCUMENTO").asString()
                : QString();
        numero->setDisplayFormat(mascara);
        numero->setEditMask(mascara);
    } else {
        numero->setDisplayFormat(QString());
        numero->setEditMask(QString());
    }
}

// Does nothing while V_Carrega_CPF_CNPJ is off. It does not test for edit mode itself, so the
// caller must have done so, as saiParte does.
void TF_Nota_Entrada_Detalhe_Novo::CarregaCliente() {
    if (!V_Carrega_CPF_CNPJ) return;
    db::Query& n = nota();
    auto campo = [&n](const char* nome) -> db::Field& { return n.fieldByName(nome); };
    // Clears the supplier's name and code and the shared columns, but leaves CODIGO_CLIENTE and
    // CGC_CLIENTE, which the search below still reads.
    for (const char* c : {"CODIGO_FORNECEDOR", "RAZAO_SOCIAL_FORNECEDOR", "NOME_CLIENTE_FORNECEDOR",
                          "CODIGO_CLIENTE_FORNECEDOR", "UF_CLIENTE_FORNECEDOR"})
        campo(c).clear();
    const bool porCnpj = ctrl == DBEdtCNPJPessoa || ctrl == edtCNPJTransparente;
    db::Query q(DataBaseName());
    q.open(QString::fromUtf8(kSqlCliente),
           {{QStringLiteral("codigo_cliente"), porCnpj ? QVariant(0) : campo("CODIGO_CLIENTE").value()},
            {QStringLiteral("CGC_CLIENTE"), porCnpj ? campo("CGC_CLIENTE").value() : QVariant()}});
    if (q.isEmpty()) {
        // With no match, the typed code and CNPJ are removed too, so the note does not keep a
        // customer that does not exist.
        for (const char* c : {"CODIGO_CLIENTE", "RAZAO_SOCIAL_CLIENTE", "NOME_CLIENTE_FORNECEDOR",
                              "CODIGO_CLIENTE_FORNECEDOR", "UF_CLIENTE_FORNECEDOR", "CGC_CLIENTE"})
            campo(c).clear();
    } else {
        // The first customer, also when several share the CNPJ.
        const QVariant entidade = q.fieldByName("ID_ENTIDADE").value();
        // Tested before any customer column is written. A customer without an entity is accepted
        // untested.
        if (!entidade.isNull() && EntidadeAtiva(entidade.toDouble()) == 0) {
            ui::Dialogs::messageDlg(QString::fromUtf8(kInativoCliente), ui::mtError, ui::mbOK);
            throw Abort();
        }
        const QVariant codigo = q.fieldByName("CODIGO_CLIENTE").value();
        const QVariant razao = q.fieldByName("RAZAO_SOCIAL").value();
        campo("CODIGO_CLIENTE").setValue(codigo);
        campo("CODIGO_CLIENTE_FORNECEDOR").setValue(codigo);
        campo("RAZAO_SOCIAL_CLIENTE").setValue(razao);
        campo("NOME_CLIENTE_FORNECEDOR").setValue(razao);
        campo("UF_CLIENTE_FORNECEDOR").setValue(q.fieldByName("UF").value());
        campo("CGC_CLIENTE").setAsString(q.fieldByName("CGC").asString());
        campo("ID_ENTIDADE").setValue(entidade);
    }
    // Runs whether or not a customer was found. After a failed search the code is null, the query
    // finds no property, and the property fields are cleared and hidden.
    VerificaPropriedadeRuralCliente();
}

// Returns an empty structure when there is no search window or nothing was chosen, so callers must
// test the code for null before relying on the rest.
TF_Nota_Entrada_Detalhe_Novo::FornecedorEscolhido TF_Nota_Entrada_Detalhe_Novo::SelecionaFornecedorPorCnpj(
    const QVariant& cnpj) {
    FornecedorEscolhido e;
    if (!F_PesquisaGlobal5) return e;
    e.codigo = F_PesquisaGlobal5->Open(QString::fromUtf8(kSqlFornecedoresDoCnpj), {{QStringLiteral("CGC"), cnpj}}, 1, 2,
                                       3, pgWordSearch, QStringLiteral("Razão Social"));
    if (e.codigo.isNull()) return e;
    db::Query q(DataBaseName());
    // The search window hands back the code alone, so the name and state are read in a second
    // step.
    q.open(QStringLiteral(
               "SELECT /*PRG #1754*/ RAZAO_SOCIAL, UF FROM ZELTA_MAT.FORNECEDOR WHERE CODIGO_FORNECEDOR = :CODIGO"),
           {{QStringLiteral("CODIGO"), e.codigo}});
    if (!q.isEmpty()) {
        e.razaoSocial = q.fieldByName("RAZAO_SOCIAL").value();
        e.uf = q.fieldByName("UF").value();
    }
    return e;
}

// --- Rural property ---------------------------------------------------------------------

void TF_Nota_Entrada_Detalhe_Novo::HabilitaPropriedadeRural(bool v) {
    // Switching off also removes a property already chosen, because it belonged to a party that no
    // longer offers one.
    db::Query& n = nota();
    if (!v) {
        for (const char* c : {"ID_PROPRIEDADE_RURAL", "DESC_PROPRIEDADE_RURAL"}) {
            db::Field* f = n.findField(QString::fromLatin1(c));
            // Skipping empty fields keeps the note out of edit mode when there is nothing to
            // clear; this method also runs from mere focus changes.
            if (!f || f->isNull()) continue;
            if (!editando(n)) n.edit();
            f->clear();
        }
    }
    // Panel, edit, read-only state, colour and search button are set together from one value, so
    // they cannot disagree.
    pnPropriedade->setVisible(v);
    DBEdit32->setEnabled(v);
    DBEdit32->setReadOnly(!v);
    PintaCampo(DBEdit32, v);
    b_propriedade->setEnabled(v);
}

// Asks the same question as the end of CarregaFornecedor, but leaves the masks alone.
void TF_Nota_Entrada_Detalhe_Novo::VerificaPropriedadeRuralFornecedor() {
    db::Query dados(DataBaseName());
    dados.open(
        QString::fromUtf8(kSqlPaisTipoPropriedade),
        {{QStringLiteral("CODIGO_FORNECEDOR"), nota().fieldByName("CODIGO_FORNECEDOR").value()}});
    HabilitaPropriedadeRural(!dados.isEmpty() && !dados.fieldByName("ID_PROPRIEDADE_RURAL").isNull());
}

void TF_Nota_Entrada_Detalhe_Novo::VerificaPropriedadeRuralCliente() {
    db::Query q(DataBaseName());
    q.open(QString::fromUtf8(kSqlPropriedadesCliente),
           {{QStringLiteral("CODIGO_CLIENTE"), nota().fieldByName("CODIGO_CLIENTE").value()}});
    HabilitaPropriedadeRural(!q.isEmpty());
}

// Decides by the column bound to the code edit, as saiParte does, so both must agree on what marks
// a supplier.
void TF_Nota_Entrada_Detalhe_Novo::VerificaPropriedadeRural() {
    if (DBEdit1->dataField().toUpper() != QLatin1String("CODIGO_FORNECEDOR"))
        VerificaPropriedadeRuralCliente();
    else
        VerificaPropriedadeRuralFornecedor();
}

namespace {

// The entity of the note's party, whose properties the header offers.
QVariant entidadeDaParte(db::Query& n, bool cliente) {
    // An unknown party gives null, and a null entity matches no property in the queries that use
    // it.
    return cliente
               ? db::Query::scalar(
                     QStringLiteral(
                         "SELECT /*PRG #6753*/ ID_ENTIDADE FROM ZELTA_FIN.CLIENTE WHERE CODIGO_CLIENTE = :C"),
                     {{QStringLiteral("C"), n.fieldByName("CODIGO_CLIENTE").value()}}, QVariant())
               : db::Query::scalar(
                     QStringLiteral(
                         "SELECT /*PRG #6753*/ ID_ENTIDADE FROM ZELTA_MAT.FORNECEDOR WHERE CODIGO_FORNECEDOR = :C"),
                     {{QStringLiteral("C"), n.fieldByName("CODIGO_FORNECEDOR").value()}}, QVariant());
}

} // namespace

// The search is limited to the party's entity, and the chosen property then goes through the same
// check as a typed one.
void TF_Nota_Entrada_Detalhe_Novo::b_propriedadeClick(QObject*) {
    if (!b_propriedade->isEnabled() || !F_PesquisaGlobal5) return;
    db::Query& n = nota();
    const QVariant escolhida =
        F_PesquisaGlobal5->Open(QString::fromUtf8(kSqlPesquisaPropriedade),
                                {{QStringLiteral("ID_ENTIDADE"), entidadeDaParte(n, emitenteCliente())}}, 1, 2, 3,
                                pgWordSearch, QStringLiteral("Descrição"));
    // A null answer means nothing was chosen, and the note is not even put in edit mode.
    if (escolhida.isNull()) return;
    if (!editando(n)) n.edit();
    n.fieldByName("ID_PROPRIEDADE_RURAL").setValue(escolhida);
    // Called directly to verify the choice and fill in the description; the argument is ignored
    // there.
    DBEdit32Exit(b_propriedade);
}

void TF_Nota_Entrada_Detalhe_Novo::DBEdit32Exit(QObject*) {
    db::Query& n = nota();
    if (!editando(n)) return;
    db::Field& id = n.fieldByName("ID_PROPRIEDADE_RURAL");
    db::Field* descricao = n.findField(QStringLiteral("DESC_PROPRIEDADE_RURAL"));
    // Erasing the code is allowed: it removes the description and is not reported as an error.
    if (id.isNull() || id.asString().trimmed().isEmpty()) {
        if (descricao) descricao->clear();
        return;
    }
    // Only a property of the note's own party.
    db::Query q(DataBaseName());
    // Tests the identifier together with the party's entity, so an existing property that belongs
    // to someone else is refused like an unknown one.
    q.open(
        QStringLiteral("SELECT /*PRG #6753*/ DESCRICAO FROM ZELTA_VEN.V_PROPRIEDADE_RURAL "
                       "WHERE ID_PROPRIEDADE_RURAL = :ID AND ID_ENTIDADE = :ID_ENTIDADE"),
        {{QStringLiteral("ID"), id.value()}, {QStringLiteral("ID_ENTIDADE"), entidadeDaParte(n, emitenteCliente())}});
    if (q.isEmpty()) {
        ui::Dialogs::messageDlg(QStringLiteral("Propriedade Rural não cadastrada para este emitente!"), ui::mtWarning,
                                ui::mbOK);
        // Both fields are emptied before Abort is thrown, so a refused property cannot be stored
        // later.
        id.clear();
        if (descricao) descricao->clear();
        // The edit may be hidden or disabled when the check was not started from it, and focus is
        // then left where it is.
        if (DBEdit32->isVisible() && DBEdit32->isEnabled()) DBEdit32->setFocus();
        throw Abort();
    }
    if (descricao) descricao->setValue(q.fieldByName("DESCRICAO").value());
}

// --- Whole-form enabling ----------------------------------------------------------------

void TF_Nota_Entrada_Detalhe_Novo::HabilitaEdicaoNota(bool habilita) {
    // Giving back only what was taken keeps the situation's own rules (a
    // protocol only for a closed note, a category only while inserting).
    for (QWidget* w : desabilitadosAnalise_)
        if (w) w->setEnabled(true);
    // Since the list is handed back and emptied first, calling with false twice takes the same
    // widgets again. One later call with true still returns them all.
    desabilitadosAnalise_.clear();
    if (!habilita) {
        QList<QWidget*> alvos{pnTopoEsquerdo, B_Grava, b_conferir_nota, btnProtocolo};
        for (int i = 0; i < PageControl1->count(); ++i) {
            // The conference, items and purchase-divergence pages stay usable while the rest of
            // the note is locked.
            QWidget* pagina = PageControl1->widget(i);
            if (pagina != TabSheetConferencia && pagina != TabSheetItens &&
                pagina->objectName() != QLatin1String("tbsDivergenciaCompra"))
                alvos << pagina;
        }
        // The search covers every level of the form, so it also returns boxes nested inside pages,
        // which is why each one's ancestors are examined.
        for (QGroupBox* g : findChildren<QGroupBox*>()) {
            // Group boxes inside the tabs that stay usable stay usable too.
            bool dentroLivre = false;
            // Climbs from the box towards the form and stops there; meeting one of the three free
            // pages on the way spares the box.
            for (QWidget* p = g->parentWidget(); p && p != this; p = p->parentWidget())
                if (p == TabSheetConferencia || p == TabSheetItens ||
                    p->objectName() == QLatin1String("tbsDivergenciaCompra"))
                    dentroLivre = true;
            if (!dentroLivre) alvos << g;
        }
        for (QWidget* w : alvos)
            if (w && w->isEnabled()) {
                w->setEnabled(false);
                desabilitadosAnalise_ << w;
            }
    }
    // Done for both values of the argument, so sending for analysis is not withdrawn by the lock
    // itself.
    b_EnviarAnalise->setEnabled(true);
}

} // namespace zelta
