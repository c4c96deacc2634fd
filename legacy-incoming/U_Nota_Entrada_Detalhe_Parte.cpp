// The counterpart of an earlier-family note (the supplier of a purchase, the
// customer of a return): the lookups behind its code and CNPJ edits, the
// choice among suppliers sharing a CNPJ, the words shown over the empty
// edits, the masks a supplier brings, and its rural property.
#include "frame/C_PesquisaGlobal5.h"
#include "frame/U_DataModule_Library.h"
#include "frame/U_Texto.h"
#include "frame/U_ZELTA.h"
#include "legacy-incoming/U_Nota_Entrada.h"
#include "legacy-incoming/U_Nota_Entrada_Detalhe.h"
#include "platform/core/Exception.h"
#include "platform/ui/ControlEvents.h"
#include "platform/ui/Dialogs.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QScopeGuard>

namespace zelta {

namespace {

// A dataset takes field values only in one of these two states. Handlers that change the header
// test this first, and either leave or call edit().
bool editando(const db::DataSet& d) { return d.state() == db::State::Edit || d.state() == db::State::Insert; }

// One statement serves both searches. By code, CGC is bound as null, which equals nothing in SQL;
// by CNPJ, CODIGO is bound as 0. A shared CNPJ can return several rows.
const char* const kSqlFornecedor =
    "SELECT /*PRG #1754*/ CODIGO_FORNECEDOR, RAZAO_SOCIAL, CGC, UF, ID_ENTIDADE "
    "FROM ZELTA_MAT.FORNECEDOR WHERE CODIGO_FORNECEDOR = :CODIGO OR CGC = :CGC "
    "ORDER BY CODIGO_FORNECEDOR";
// Works like the supplier's statement. The order matters here, because CarregaCliente takes the
// first row: the lowest code among customers sharing a CNPJ.
const char* const kSqlCliente =
    "SELECT /*PRG #1754*/ CODIGO_CLIENTE, RAZAO_SOCIAL, UF, CGC, ID_ENTIDADE "
    "FROM ZELTA_FIN.CLIENTE WHERE CODIGO_CLIENTE = :CODIGO OR CGC = :CGC "
    "ORDER BY CODIGO_CLIENTE";

// Country, entity type and rural property of a supplier.
const char* const kSqlPaisTipoPropriedade = R"(SELECT /*PRG #1754*/ P.CODIGO_PAIS, E.TIPO_ENTIDADE,
       MAX(PR.ID_PROPRIEDADE_RURAL) ID_PROPRIEDADE_RURAL
  FROM ZELTA_MAT.FORNECEDOR F
  JOIN ZELTA_VEN.ENTIDADE E ON E.ID_ENTIDADE = F.ID_ENTIDADE
  LEFT JOIN ZELTA_FIS.PAIS P ON P.ID_PAIS = E.ID_PAIS
  LEFT JOIN ZELTA_VEN.V_PROPRIEDADE_RURAL PR ON PR.ID_ENTIDADE = F.ID_ENTIDADE
 WHERE F.CODIGO_FORNECEDOR = :CODIGO
 GROUP BY P.CODIGO_PAIS, E.TIPO_ENTIDADE)";

// A property with the state of its city.
const char* const kSqlPropriedade = R"(SELECT /*PRG #1754*/ PR.DESCRICAO, CI.UF
  FROM ZELTA_VEN.V_PROPRIEDADE_RURAL PR
  LEFT JOIN ZELTA_FIN.CEP CP ON CP.CEP = PR.CEP
  LEFT JOIN ZELTA_FIN.CIDADE CI ON CI.ID_CIDADE = CP.CODIGO_CIDADE
 WHERE PR.ID_PROPRIEDADE_RURAL = :ID)";

const char* const kInativoFornecedor =
    "Atenção! Esse Fornecedor encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! ";
const char* const kInativoCliente =
    "Atenção! Esse Cliente encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! ";

// The search window is created at its first use and kept in the global pointer, so later searches
// reuse the same one.
TF_PesquisaGlobal5& pesquisa() {
    if (!F_PesquisaGlobal5) F_PesquisaGlobal5 = new TF_PesquisaGlobal5(nullptr);
    return *F_PesquisaGlobal5;
}

} // namespace

// Builds the counterpart's edits, words and rural property panel on the header, and wires their
// events. Panel1 must already have a grid layout, since the cast does not check it.
void TF_Nota_Entrada_Detalhe::MontaParte() {
    db::DataSource* fonte = &lista_->DS_Nota_Entrada;
    auto* cab = static_cast<QGridLayout*>(Panel1->layout());
    b_fornecedor = new ui::SpeedButton(QStringLiteral("b_fornecedor"), QStringLiteral("..."), Panel1);
    cab->addWidget(b_fornecedor, 0, 10);
    // The words over the empty edits share their cells.
    edtCodTransparente = new QLineEdit(QStringLiteral("Código"), Panel1);
    edtCodTransparente->setObjectName(QStringLiteral("edtCodTransparente"));
    edtCNPJTransparente = new QLineEdit(QStringLiteral("CNPJ"), Panel1);
    edtCNPJTransparente->setObjectName(QStringLiteral("edtCNPJTransparente"));
    cab->addWidget(edtCodTransparente, 0, 7);
    cab->addWidget(edtCNPJTransparente, 0, 8);
    panel_propriedade = new QFrame(Panel1);
    panel_propriedade->setObjectName(QStringLiteral("panel_propriedade"));
    auto* prop = new QHBoxLayout(panel_propriedade);
    prop->setContentsMargins(0, 0, 0, 0);
    DBEdit32 = new ui::DBEdit(QStringLiteral("DBEdit32"), panel_propriedade);
    DBEdit32->setDataSource(fonte);
    DBEdit32->setDataField(QStringLiteral("ID_PROPRIEDADE_RURAL"));
    b_propriedade = new ui::SpeedButton(QStringLiteral("b_propriedade"), QStringLiteral("..."), panel_propriedade);
    DBText15 = new ui::DBText(QStringLiteral("DBText15"), panel_propriedade);
    DBText15->setDataSource(fonte);
    DBText15->setDataField(QStringLiteral("DESC_PROPRIEDADE_RURAL"));
    prop->addWidget(new QLabel(QStringLiteral("Propriedade Rural"), panel_propriedade));
    prop->addWidget(DBEdit32);
    prop->addWidget(b_propriedade);
    prop->addWidget(DBText15, 1);
    // The panel stays hidden until ExibePropriedadeRural finds that the counterpart has a
    // property.
    panel_propriedade->hide();
    cab->addWidget(panel_propriedade, 4, 0, 1, 9);

    // The code and the CNPJ share what happens on entry, on typing and on F3. Their exits are
    // bound separately below, because saiParte must know which of the two was left.
    for (ui::DBEdit* e : {DBEdit1, DBEdtCNPJPessoa}) {
        ui::bindEnter(e, this, &TF_Nota_Entrada_Detalhe::DBEdit1Enter);
        // textEdited fires only for the user's typing, not when the program sets the text, so a
        // value loaded by a lookup does not clear the closing accounts.
        connect(e, &QLineEdit::textEdited, this, [this] { DBEdit1Change(DBEdit1); });
        ui::bindKeyDown(e, this, [this](QObject*, int& key, Qt::KeyboardModifiers) {
            if (key == Qt::Key_F3 && b_fornecedor->isEnabled()) ui::performClick(b_fornecedor);
        });
    }
    ui::bindExit(DBEdit1, this, &TF_Nota_Entrada_Detalhe::DBEdit1Exit);
    ui::bindExit(DBEdtCNPJPessoa, this, &TF_Nota_Entrada_Detalhe::DBEdtCNPJPessoaExit);
    ui::bindClick(b_fornecedor, this, &TF_Nota_Entrada_Detalhe::b_fornecedorClick);
    // The words are edits themselves and can receive the focus. Entering one passes the focus on
    // to the real edit beneath it.
    ui::bindEnter(edtCodTransparente, this, [this](QObject*) { trocaCapa(edtCodTransparente, DBEdit1); });
    ui::bindEnter(edtCNPJTransparente, this, [this](QObject*) { trocaCapa(edtCNPJTransparente, DBEdtCNPJPessoa); });
    for (QLineEdit* capa : {edtCodTransparente, edtCNPJTransparente})
        ui::bindExit(capa, this, [this](QObject*) { AlternaCamposTransparentes(); });
    ui::bindClick(b_propriedade, this, &TF_Nota_Entrada_Detalhe::b_propriedadeClick);
    ui::bindExit(DBEdit32, this, &TF_Nota_Entrada_Detalhe::DBEdit32Exit);
    ui::bindKeyDown(DBEdit32, this, [this](QObject*, int& key, Qt::KeyboardModifiers) {
        if (key == Qt::Key_F3 && b_propriedade->isEnabled()) ui::performClick(b_propriedade);
    });
}

// The mode is read from the field that DBEdit1 is bound to; there is no separate flag. Binding the
// edit to another field therefore changes which lookups, searches and panels are used.
bool TF_Nota_Entrada_Detalhe::modoFornecedor() const {
    return DBEdit1->dataField().compare(QLatin1String("CODIGO_FORNECEDOR"), Qt::CaseInsensitive) == 0;
}

// The edit is brought to the front before it gets the focus. A disabled edit is shown but not
// focused, as it could not take the input.
void TF_Nota_Entrada_Detalhe::trocaCapa(QLineEdit* capa, ui::DBEdit* campo) {
    capa->lower();
    campo->raise();
    if (campo->isEnabled()) campo->setFocus();
}

// Keeps the supplier's code, not its CNPJ, as it was on entry. CarregaFornecedor compares with it
// to tell whether a lookup is needed, whichever of the two edits was entered.
void TF_Nota_Entrada_Detalhe::DBEdit1Enter(QObject*) {
    vCGCFornecedorold = campo("CODIGO_FORNECEDOR").asString();
    AlternaCamposTransparentes();
}

// Clears the closing accounts as soon as the clerk types another code, so that the note does not
// keep an account chosen for the former counterpart. Only the accounts whose flags are on are
// touched.
void TF_Nota_Entrada_Detalhe::DBEdit1Change(QObject*) {
    if (!DBEdit1->hasFocus() || !editando(Cabecalho())) return;
    // A closing account belongs to the counterpart it was chosen for.
    auto limpa = [this](const char* nome) {
        if (db::Field* f = Cabecalho().findField(QString::fromLatin1(nome)); f && !f->isNull()) f->clear();
    };
    if (valida_comissao) limpa("ID_CONTA_CORRENTE_AGENTE");
    if (valida_comissao_compra || valida_fechamento_frete_compra) limpa("ID_CONTA_CORRENTE_ENTIDADE");
}

// Searches for a counterpart by name, puts the choice in the header, and then goes through
// DBEdit1Exit so that a chosen one is loaded and checked just like a typed one.
void TF_Nota_Entrada_Detalhe::b_fornecedorClick(QObject*) {
    if (!DBEdit1->isEnabled()) return;
    DBEdit1->setFocus();
    // Makes CarregaFornecedor see a change even when the same supplier is chosen again. It comes
    // after setFocus because entering the edit stores the current code in this member.
    vCGCFornecedorold = QStringLiteral("0");
    const bool fornecedor = modoFornecedor();
    const QString sql =
        fornecedor ? QStringLiteral(
                         "SELECT /*PRG #1754*/ F.RAZAO_SOCIAL \"Razão Social\", F.CODIGO_FORNECEDOR \"Código\", "
                         "F.CGC \"CGC\", F.NOME_FANTASIA \"Fantasia\" FROM ZELTA_MAT.FORNECEDOR F "
                         "WHERE EXISTS (SELECT 1 FROM ZELTA_VEN.V_ENTIDADE E WHERE E.ID_ENTIDADE = F.ID_ENTIDADE)")
                   : QStringLiteral(
                         "SELECT /*PRG #1754*/ C.RAZAO_SOCIAL \"Razão Social\", C.CODIGO_CLIENTE \"Código\", "
                         "C.CGC \"CGC\", C.NOME_FANTAZIA \"Fantasia\" FROM ZELTA_FIN.CLIENTE C "
                         "WHERE EXISTS (SELECT 1 FROM ZELTA_VEN.V_ENTIDADE E WHERE E.ID_ENTIDADE = C.ID_ENTIDADE)");
    // A null result means that nothing was chosen, and the header is left untouched.
    const QVariant escolhido = pesquisa().Open(sql, {}, 2, 1, 1, pgWordSearch, QString());
    if (escolhido.isNull()) return;
    // Held only for the lookup that follows; saiParte sets it back to 0 when it ends.
    codigo_fornecedor_pesquisa_lupa = escolhido.toDouble();
    // The code is read again from the mode's own table, and that value is what DBEdit1's field
    // receives below.
    const QVariant lido = fornecedor
                              ? BuscaValor(QStringLiteral("ZELTA_MAT.FORNECEDOR"), QStringLiteral("CODIGO_FORNECEDOR"),
                                           QStringLiteral("CODIGO_FORNECEDOR"), QString(), escolhido.toString())
                              : BuscaValor(QStringLiteral("ZELTA_FIN.CLIENTE"), QStringLiteral("CODIGO_CLIENTE"),
                                           QStringLiteral("CODIGO_CLIENTE"), QString(), escolhido.toString());
    db::Query& n = Cabecalho();
    // The header may be only browsing when the button is pressed, so it is put into edit before
    // its fields are set.
    if (!editando(n)) n.edit();
    campo(fornecedor ? "CODIGO_FORNECEDOR" : "CODIGO_CLIENTE").setValue(escolhido);
    n.fieldByName(DBEdit1->dataField()).setValue(lido);
    DBEdit1Exit(DBEdit1);
}

// Both exits run the same routine. The first argument is the edit that was left, the second the
// one to clear when the first is empty.
void TF_Nota_Entrada_Detalhe::DBEdit1Exit(QObject*) { saiParte(DBEdit1, DBEdtCNPJPessoa); }

void TF_Nota_Entrada_Detalhe::DBEdtCNPJPessoaExit(QObject*) { saiParte(DBEdtCNPJPessoa, DBEdit1); }

// Loads the counterpart from the edit just left, then settles the note's state and the carrier.
// The guard at the top runs on each way out, including an Abort thrown by a loader.
void TF_Nota_Entrada_Detalhe::saiParte(ui::DBEdit* saiu, ui::DBEdit* outro) {
    db::Query& n = Cabecalho();
    // Whatever happens, the next entry compares with the code now held.
    const auto fim = qScopeGuard([this] {
        vCGCFornecedorold = campo("CODIGO_FORNECEDOR").asString();
        codigo_fornecedor_pesquisa_lupa = 0;
        AlternaCamposTransparentes();
    });
    if (!editando(n)) return;
    // An empty code clears the CNPJ and an empty CNPJ the code.
    if (n.fieldByName(saiu->dataField()).asString().trimmed().isEmpty()) n.fieldByName(outro->dataField()).clear();
    // The loaders look at ctrl to decide between a search by CNPJ and one by code, so it must be
    // set before they are called.
    ctrl = saiu;
    if (modoFornecedor())
        CarregaFornecedor();
    else
        CarregaCliente();
    // A rural property's state is the note's, over the counterpart's.
    if (!campo("ID_PROPRIEDADE_RURAL").isNull()) {
        // This has to follow the loaders, which write the counterpart's own state. They may also
        // have cleared the property, and then this step is skipped. If the property is not found,
        // the counterpart's state stays.
        db::Query p(DataBaseName());
        p.open(QString::fromUtf8(kSqlPropriedade), {{QStringLiteral("ID"), campo("ID_PROPRIEDADE_RURAL").value()}});
        if (!p.isEmpty()) campo("UF_CLIENTE_FORNECEDOR").setValue(p.fieldByName("UF").value());
    }
    // The carrier is worked out again only when the counterpart changed. The two old codes are
    // stored afterwards, so leaving the edit again without a change does not repeat it.
    if (campo("CODIGO_CLIENTE").value() != v_codigo_cliente_old ||
        campo("CODIGO_FORNECEDOR").value() != v_codigo_fornecedor_old)
        AtualizaTransportadoraEmitente();
    v_codigo_cliente_old = campo("CODIGO_CLIENTE").value();
    v_codigo_fornecedor_old = campo("CODIGO_FORNECEDOR").value();
}

// Replaces the note's supplier with the one found by code or by CNPJ. It clears the old data
// first, then looks up, checks that the supplier is active, fills the header and applies the
// supplier's masks.
void TF_Nota_Entrada_Detalhe::CarregaFornecedor() {
    db::Query& n = Cabecalho();
    if (!editando(n)) return;
    // Held back while the code is the one the edits were entered with.
    const QString codigo = campo("CODIGO_FORNECEDOR").asString().trimmed();
    // An empty or zero code never counts as unchanged. Entered and left with 120, the routine
    // stops here; entered and left empty, it goes on and clears the old data.
    const bool zero = codigo.isEmpty() || TextoParaNumero(codigo, 0) == 0;
    if (codigo == vCGCFornecedorold && !zero) return;
    // The customer's side, the contract and the title belong to the former counterpart. findField
    // is used so that a header without one of these fields is accepted.
    for (const char* c : {"CODIGO_CLIENTE", "RAZAO_SOCIAL_CLIENTE", "CODIGO_CLIENTE_FORNECEDOR",
                          "NOME_CLIENTE_FORNECEDOR", "UF_CLIENTE_FORNECEDOR", "ID_CONTRATO", "DESCRICAO_CONTRATO",
                          "VALOR_TITULO", "NUMERO_TITULO", "VENCIMENTO_PARCELA"})
        if (db::Field* f = n.findField(QString::fromLatin1(c))) f->clear();
    const bool porCnpj = ctrl == DBEdtCNPJPessoa;
    db::Query q(DataBaseName());
    // The search values are bound before the loop below clears the fields they come from.
    q.open(QString::fromUtf8(kSqlFornecedor),
           {{QStringLiteral("CODIGO"), porCnpj ? QVariant(0) : campo("CODIGO_FORNECEDOR").value()},
            {QStringLiteral("CGC"), porCnpj ? campo("CGC_FORNECEDOR").value() : QVariant()}});
    // Cleared before the result is tested, so an unknown code or CNPJ leaves no supplier in the
    // header, not even the typed value.
    for (const char* c : {"CODIGO_FORNECEDOR", "RAZAO_SOCIAL_FORNECEDOR", "NOME_CLIENTE_FORNECEDOR",
                          "CODIGO_CLIENTE_FORNECEDOR", "UF_CLIENTE_FORNECEDOR", "CGC_FORNECEDOR"})
        campo(c).clear();
    if (q.isEmpty()) return;
    // Only an entity reported as 0 is refused; a supplier with no entity is accepted. The Abort
    // comes after the fields were cleared, so the header is left without a supplier.
    auto recusaInativa = [](const QVariant& entidade) {
        if (entidade.isNull() || EntidadeAtiva(entidade.toDouble()) != 0) return;
        ui::Dialogs::messageDlg(QString::fromUtf8(kInativoFornecedor), ui::mtError, ui::mbOK);
        throw Abort();
    };
    QVariant codigoEscolhido, razao, uf;
    // Taken from the row found, because the header's own CNPJ was cleared just above.
    const QVariant cnpj = q.fieldByName("CGC").value();
    // A single row is used directly. With three suppliers on the same CNPJ, the clerk chooses
    // among them in the other branch.
    if (q.recordCount() == 1) {
        recusaInativa(q.fieldByName("ID_ENTIDADE").value());
        codigoEscolhido = q.fieldByName("CODIGO_FORNECEDOR").value();
        razao = q.fieldByName("RAZAO_SOCIAL").value();
        uf = q.fieldByName("UF").value();
    } else {
        // Closing this search without a choice leaves code, name and state null, while the shared
        // CNPJ is still written to the header below.
        EscolheFornecedorPorCNPJ(cnpj, codigoEscolhido, uf, razao);
        // One chosen among those sharing the CNPJ must be as active as one typed by code.
        if (!codigoEscolhido.isNull())
            recusaInativa(db::Query::scalar(QStringLiteral("SELECT /*PRG #1754*/ ID_ENTIDADE FROM ZELTA_MAT.FORNECEDOR "
                                                           "WHERE CODIGO_FORNECEDOR = :CODIGO"),
                                            {{QStringLiteral("CODIGO"), codigoEscolhido}}, QVariant()));
    }
    // The supplier goes both to its own fields and to the shared CLIENTE_FORNECEDOR ones, which
    // CarregaCliente fills for a customer, so that readers of the shared fields need not know the
    // mode.
    campo("CODIGO_FORNECEDOR").setValue(codigoEscolhido);
    campo("CODIGO_CLIENTE_FORNECEDOR").setValue(codigoEscolhido);
    campo("RAZAO_SOCIAL_FORNECEDOR").setValue(razao);
    campo("NOME_CLIENTE_FORNECEDOR").setValue(razao);
    campo("UF_CLIENTE_FORNECEDOR").setValue(uf);
    campo("CGC_FORNECEDOR").setValue(cnpj);
    // The supplier's country and kind give the masks; its properties the panel.
    db::Query dados(DataBaseName());
    dados.open(QString::fromUtf8(kSqlPaisTipoPropriedade),
               {{QStringLiteral("CODIGO"), campo("CODIGO_FORNECEDOR").value()}});
    // Hiding the panel also clears the property, so a property of the former supplier does not
    // stay on the note.
    ExibePropriedadeRural(!dados.isEmpty() && !dados.fieldByName("ID_PROPRIEDADE_RURAL").isNull());
    // Only country code 55 brings the plate mask. Another country, or a supplier without data,
    // sets an empty one, so that the mask of the former supplier does not remain. Field and edit
    // get the same mask.
    const bool brasil = !dados.isEmpty() && dados.fieldByName("CODIGO_PAIS").asInteger() == 55;
    const QString placa = brasil ? QStringLiteral("LLL 0A00") : QString();
    campo("PLACA_VEICULO").setEditMask(placa);
    DBEditPlaca->setEditMask(placa);
    // The document number's mask comes from the parameters unless the supplier's kind is "E", in
    // which case the masks are left as they are. With the parameters closed the mask is empty.
    if (dados.isEmpty() || dados.fieldByName("TIPO_ENTIDADE").asString() != QLatin1String("E")) {
        const QString mascara = lista_->Q_NotaEntradaParametro.active()
                                    ? lista_->Q_NotaEntradaParametro.fieldByName("MASCARA_NUMERO_DOCUMENTO").asString()
                                    : QString();
        campo("NOTA_ENTRADA").setDisplayFormat(mascara);
        campo("NOTA_ENTRADA").setEditMask(mascara);
    }
}

// Lets the clerk choose among the suppliers sharing a CNPJ and returns the choice through the
// three references. The caller still has to check that the chosen one is active.
void TF_Nota_Entrada_Detalhe::EscolheFornecedorPorCNPJ(const QVariant& cnpj, QVariant& codigo, QVariant& uf,
                                                       QVariant& razaoSocial) {
    // Reset first, so that a cancelled search gives back three nulls and not values from before.
    codigo = uf = razaoSocial = QVariant();
    const QVariant escolhido = pesquisa().Open(
        QStringLiteral("SELECT /*PRG #1754*/ CODIGO_FORNECEDOR \"Código\", RAZAO_SOCIAL \"Razão Social\", "
                       "ENDERECO \"Endereço\", UF \"UF\" FROM ZELTA_MAT.FORNECEDOR WHERE CGC = :CGC"),
        {{QStringLiteral("CGC"), cnpj}}, 1, 2, 3, pgWordSearch, QString());
    if (escolhido.isNull()) return;
    db::Query q(DataBaseName());
    // The search returns only the code, so the name and the state are read in a second query. If
    // that finds nothing, the code alone is returned.
    q.open(QStringLiteral(
               "SELECT /*PRG #1754*/ RAZAO_SOCIAL, UF FROM ZELTA_MAT.FORNECEDOR WHERE CODIGO_FORNECEDOR = :CODIGO"),
           {{QStringLiteral("CODIGO"), escolhido}});
    codigo = escolhido;
    if (q.isEmpty()) return;
    razaoSocial = q.fieldByName("RAZAO_SOCIAL").value();
    uf = q.fieldByName("UF").value();
}

// Does for a customer what CarregaFornecedor does for a supplier, with two differences:
// V_Carrega_CPF_CNPJ can switch it off, and it does not compare with the former code, so the
// lookup runs on each exit.
void TF_Nota_Entrada_Detalhe::CarregaCliente() {
    if (!V_Carrega_CPF_CNPJ) return;
    // The note has one counterpart, so the supplier's fields and the shared ones are emptied
    // before a customer is loaded.
    for (const char* c : {"CODIGO_FORNECEDOR", "RAZAO_SOCIAL_FORNECEDOR", "NOME_CLIENTE_FORNECEDOR",
                          "CODIGO_CLIENTE_FORNECEDOR", "UF_CLIENTE_FORNECEDOR"})
        campo(c).clear();
    const bool porCnpj = ctrl == DBEdtCNPJPessoa;
    db::Query q(DataBaseName());
    q.open(QString::fromUtf8(kSqlCliente),
           {{QStringLiteral("CODIGO"), porCnpj ? QVariant(0) : campo("CODIGO_CLIENTE").value()},
            {QStringLiteral("CGC"), porCnpj ? campo("CGC_CLIENTE").value() : QVariant()}});
    // An unknown customer also loses the typed code and CNPJ, so the header does not hold a number
    // that belongs to nobody.
    if (q.isEmpty()) {
        for (const char* c : {"CODIGO_CLIENTE", "RAZAO_SOCIAL_CLIENTE", "NOME_CLIENTE_FORNECEDOR",
                              "CODIGO_CLIENTE_FORNECEDOR", "UF_CLIENTE_FORNECEDOR", "CGC_CLIENTE"})
            campo(c).clear();
    } else {
        const QVariant entidade = q.fieldByName("ID_ENTIDADE").value();
        // An inactive customer is refused before its data is copied to the header. One with no
        // entity is accepted, as for suppliers.
        if (!entidade.isNull() && EntidadeAtiva(entidade.toDouble()) == 0) {
            ui::Dialogs::messageDlg(QString::fromUtf8(kInativoCliente), ui::mtError, ui::mbOK);
            throw Abort();
        }
        // Takes the first row. When customers share a CNPJ, the lowest code is used and no choice
        // is offered.
        campo("CODIGO_CLIENTE").setValue(q.fieldByName("CODIGO_CLIENTE").value());
        campo("CODIGO_CLIENTE_FORNECEDOR").setValue(q.fieldByName("CODIGO_CLIENTE").value());
        campo("RAZAO_SOCIAL_CLIENTE").setValue(q.fieldByName("RAZAO_SOCIAL").value());
        campo("NOME_CLIENTE_FORNECEDOR").setValue(q.fieldByName("RAZAO_SOCIAL").value());
        campo("UF_CLIENTE_FORNECEDOR").setValue(q.fieldByName("UF").value());
        campo("CGC_CLIENTE").setValue(q.fieldByName("CGC").value());
    }
    // Runs for both outcomes: an unknown customer has a null code by now, which finds no property
    // and hides the panel.
    VerificaPropriedadeCliente();
}

// Shows the words only while both fields are empty and neither edit has the focus. With code 120
// filled and the CNPJ empty, both real edits stay in front. A field missing from the header counts
// as empty.
void TF_Nota_Entrada_Detalhe::AlternaCamposTransparentes() {
    const db::Query& n = Cabecalho();
    auto vazio = [&n](const QString& nome) {
        const db::Field* f = n.findField(nome);
        return !f || f->asString().trimmed().isEmpty();
    };
    const bool palavras = vazio(DBEdit1->dataField()) && vazio(DBEdtCNPJPessoa->dataField()) && !DBEdit1->hasFocus() &&
                          !DBEdtCNPJPessoa->hasFocus();
    // Words and edit lie in the same cell, so the one raised last is the one seen and clicked.
    // Both pairs always switch together.
    for (const auto& [capa, edit] : {std::pair<QWidget*, QWidget*>{edtCodTransparente, DBEdit1},
                                     std::pair<QWidget*, QWidget*>{edtCNPJTransparente, DBEdtCNPJPessoa}}) {
        (palavras ? capa : edit)->raise();
        (palavras ? edit : capa)->lower();
    }
    // The property panel is checked on each call too, so entering or leaving these edits also runs
    // a query.
    VerificaPropriedadeRural();
}

void TF_Nota_Entrada_Detalhe::VerificaPropriedadeRural() {
    if (modoFornecedor())
        VerificaPropriedadeFornecedor();
    else
        VerificaPropriedadeCliente();
}

// Uses the same statement as CarregaFornecedor but reads only the property. Without a supplier the
// code is null, no row comes back, and the panel is hidden.
void TF_Nota_Entrada_Detalhe::VerificaPropriedadeFornecedor() {
    db::Query dados(DataBaseName());
    dados.open(QString::fromUtf8(kSqlPaisTipoPropriedade),
               {{QStringLiteral("CODIGO"), campo("CODIGO_FORNECEDOR").value()}});
    ExibePropriedadeRural(!dados.isEmpty() && !dados.fieldByName("ID_PROPRIEDADE_RURAL").isNull());
}

// MAX always returns one row, holding null when the customer has no property, so the value must be
// tested and not the presence of a row.
void TF_Nota_Entrada_Detalhe::VerificaPropriedadeCliente() {
    const QVariant existe = db::Query::scalar(
        QStringLiteral("SELECT /*PRG #1754*/ MAX(PR.ID_PROPRIEDADE_RURAL) FROM ZELTA_VEN.V_PROPRIEDADE_RURAL PR "
                       "JOIN ZELTA_FIN.CLIENTE C ON C.ID_ENTIDADE = PR.ID_ENTIDADE WHERE C.CODIGO_CLIENTE = :CODIGO"),
        {{QStringLiteral("CODIGO"), campo("CODIGO_CLIENTE").value()}}, QVariant());
    ExibePropriedadeRural(existe.isValid() && !existe.isNull());
}

// Shows or hides the property panel and keeps the header in step with it. saiParte reads
// ID_PROPRIEDADE_RURAL after the loaders, so clearing it here is also what lets the counterpart's
// own state stand.
void TF_Nota_Entrada_Detalhe::ExibePropriedadeRural(bool mostra) {
    // The header's layout makes room for the panel when it shows.
    if (!mostra && editando(Cabecalho())) {
        // Done only while the header is being edited; on a note that is just being viewed, the
        // panel is hidden and the stored property is kept.
        for (const char* c : {"ID_PROPRIEDADE_RURAL", "DESC_PROPRIEDADE_RURAL"})
            if (!campo(c).isNull()) campo(c).clear();
    }
    panel_propriedade->setVisible(mostra);
    // An imported note shows its property but does not let it be changed: with IMPORTADA 1 the
    // panel is visible while the edit and the button are disabled.
    const bool livre = mostra && campo("IMPORTADA").asInteger() == 0;
    DBEdit32->setEnabled(livre);
    b_propriedade->setEnabled(livre);
}

// Offers only the properties of the note's counterpart. Both variants name their table X and bind
// :CODIGO, so just the join and the bound field depend on the mode.
void TF_Nota_Entrada_Detalhe::b_propriedadeClick(QObject*) {
    DBEdit32->setFocus();
    const bool fornecedor = modoFornecedor();
    const QString sql =
        QStringLiteral(
            "SELECT /*PRG #1754*/ PR.ID_PROPRIEDADE_RURAL \"Código\", PR.INSCRICAO_PRODUTOR \"Inscrição\", "
            "PR.DESCRICAO \"Nome\", PR.ENDERECO \"Endereço\" FROM ZELTA_VEN.V_PROPRIEDADE_RURAL PR ") +
        (fornecedor ? QStringLiteral("JOIN ZELTA_MAT.FORNECEDOR X ON X.ID_ENTIDADE = PR.ID_ENTIDADE "
                                     "WHERE X.CODIGO_FORNECEDOR = :CODIGO")
                    : QStringLiteral("JOIN ZELTA_FIN.CLIENTE X ON X.ID_ENTIDADE = PR.ID_ENTIDADE "
                                     "WHERE X.CODIGO_CLIENTE = :CODIGO"));
    const QVariant escolhida = pesquisa().Open(
        sql, {{QStringLiteral("CODIGO"), campo(fornecedor ? "CODIGO_FORNECEDOR" : "CODIGO_CLIENTE").value()}}, 1, 4, 1,
        pgWordSearch, QString());
    if (escolhida.isNull()) return;
    // Reached only after a choice, so closing the search does not put the header into edit.
    if (!editando(Cabecalho())) Cabecalho().edit();
    campo("ID_PROPRIEDADE_RURAL").setValue(escolhida);
    // Setting the field from code does not leave the edit, so the exit is called by hand to bring
    // in the description and the state.
    DBEdit32Exit(DBEdit32);
}

// Completes a typed or chosen property with its description and state. An emptied code clears the
// description as well, so that no name is shown without a property.
void TF_Nota_Entrada_Detalhe::DBEdit32Exit(QObject*) {
    if (!editando(Cabecalho())) return;
    if (campo("ID_PROPRIEDADE_RURAL").asString().trimmed().isEmpty()) {
        campo("DESC_PROPRIEDADE_RURAL").clear();
        return;
    }
    db::Query p(DataBaseName());
    p.open(QString::fromUtf8(kSqlPropriedade), {{QStringLiteral("ID"), campo("ID_PROPRIEDADE_RURAL").value()}});
    if (p.isEmpty()) return;
    // The state of the property's city takes the place of the counterpart's, the same precedence
    // that saiParte applies.
    campo("UF_CLIENTE_FORNECEDOR").setValue(p.fieldByName("UF").value());
    campo("DESC_PROPRIEDADE_RURAL").setValue(p.fieldByName("DESCRICAO").value());
}

} // namespace zelta
