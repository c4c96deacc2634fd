/*
 * Lists a company's cargo manifests and edits one of them together with its invoices. The list
 * window owns the manifest query with its write statements, and the editor works on that same
 * query, so both share one current row. abre sets the company and must run before a manifest is
 * created, since new rows take it from there. In the editor, leaving the bill number reads the
 * bill's invoice list into notas, and SpeedButton2Click turns that list into item rows. Items are
 * written by direct SQL, apart from the manifest's cached updates, and reloaded through AbreItens.
 */
#include "billing/U_ManifestoCarga.h"

#include "billing/U_Fretes_CTRC.h"
#include "billing/U_Fretes_CTRC_Regras.h"
#include "billing/PesquisaFrete.h"
#include "frame/U_ZELTA.h"
#include "frame/U_ZELTA_Tela.h"
#include "platform/core/Exception.h"
#include "platform/db/GuardedWrite.h"
#include "platform/db/Transaction.h"
#include "platform/ui/ControlEvents.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Dialogs.h"

#include <QFormLayout>
#include <QLabel>

namespace zelta {

namespace {

// The outer joins keep a manifest in the list when it has no bill or the bill has no sender or
// recipient. The bill's number and total and both names come from other tables and don't appear in
// the write statements.
const char* const kSqlManifestos =
    R"(SELECT /*PRG# 5131*/ M.*, F.NUMERO_CTRC, F.VALOR_TOTAL, ER.NOME REMETENTE, ED.NOME DESTINATARIO
  FROM ZELTA_PEC.MANIFESTO_CARGA M, ZELTA_PEC.FRETE_CTRC F, ZELTA_VEN.ENTIDADE ER, ZELTA_VEN.ENTIDADE ED
 WHERE F.ID_FRETE_CTRC (+) = M.ID_FRETE_CTRC
   AND ER.ID_ENTIDADE (+) = F.ID_ENTIDADE_REMETENTE
   AND ED.ID_ENTIDADE (+) = F.ID_ENTIDADE_DESTINATARIO
   AND M.CODIGO_EMPRESA = :CODIGO_EMPRESA
   AND M.SITUACAO IN (:Geradas, :Impressos, :Cancelados)
 ORDER BY M.NUMERO_MANIFESTO)";

// The columns that both write statements handle alike. A manifest column left out of this list can
// be read but is not saved; the key and OBSERVACAO are absent because the constructor adds them
// separately.
const char* const kColunasManifesto[] = {
    "NUMERO_MANIFESTO",  "DATA_EMISSAO",        "SITUACAO",          "USUARIO_EMISSAO", "USUARIO_CANCELAMENTO",
    "DATA_CANCELAMENTO", "MOTIVO_CANCELAMENTO", "USUARIO_REEMISSAO", "ID_FRETE_CTRC",   "CODIGO_EMPRESA"};

const ui::ColumnSpec kColunas[] = {
    {"colNumero", "NUMERO_MANIFESTO", "Número", 70, true},
    {"colEmissao", "DATA_EMISSAO", "Emissão", 80, true},
    {"colSituacao", "SITUACAO", "Situação", 60, true},
    {"colFrete", "NUMERO_CTRC", "Frete CTRC", 75, true},
    {"colRemetente", "REMETENTE", "Remetente", 200, true},
    {"colDestinatario", "DESTINATARIO", "Destinatário", 200, true},
    {"colValor", "VALOR_TOTAL", "Valor Total", 90, true},
};

const ui::ColumnSpec kColunasItens[] = {
    {"colNota", "NOTA_SAIDA", "Nota Fiscal", 80, true},
    {"colValor", "VALOR_NOTA", "Valor Total", 90, true},
    {"colCliente", "RAZAO_SOCIAL", "Cliente", 260, true},
};

void informa(const QString& t) { ui::Dialogs::messageDlg(t, ui::mtInformation, ui::mbOK); }

} // namespace

TF_ManifestoCarga::TF_ManifestoCarga(TF_Fretes_CTRC* f)
    : TF_EntryGrid2(f), fretes(f), Q_ManifestoCarga(DataBaseName(), QStringLiteral("Q_ManifestoCarga")) {
    setObjectName(QStringLiteral("F_ManifestoCarga"));
    setCaption(QStringLiteral("Manifesto Carga"));
    MainTable = &Q_ManifestoCarga;
    Q_ManifestoCarga.sql().setText(QString::fromLatin1(kSqlManifestos));
    // One pass over the column names builds all three pieces: SITUACAO gives SITUACAO = :SITUACAO
    // for the update, SITUACAO for the insert's column list and :SITUACAO for its values. The last
    // two grow in step, which keeps columns and values aligned.
    QStringList sets, nomes, valores;
    for (const char* c : kColunasManifesto) {
        const QString n = QString::fromLatin1(c);
        sets << QStringLiteral("%1 = :%1").arg(n);
        nomes << n;
        valores << u':' + n;
    }
    sets << QStringLiteral("OBSERVACAO = UPPER(:OBSERVACAO)");
    upd_ManifestoCarga.modifySQL().setText(QStringLiteral("update /*PRG# 5131*/ ZELTA_PEC.MANIFESTO_CARGA set ") +
                                           sets.join(QStringLiteral(", ")) +
                                           QStringLiteral(" where ID_MANIFESTO_CARGA = :OLD_ID_MANIFESTO_CARGA"));
    upd_ManifestoCarga.insertSQL().setText(
        QStringLiteral(
            "insert /*PRG# 5131*/ into ZELTA_PEC.MANIFESTO_CARGA (ID_MANIFESTO_CARGA, OBSERVACAO, %1) values "
            "(:ID_MANIFESTO_CARGA, UPPER(:OBSERVACAO), %2)")
            .arg(nomes.join(QStringLiteral(", ")), valores.join(QStringLiteral(", "))));
    upd_ManifestoCarga.deleteSQL().setText(
        QStringLiteral("delete /*PRG# 5131*/ from ZELTA_PEC.MANIFESTO_CARGA "
                       " where ID_MANIFESTO_CARGA = :OLD_ID_MANIFESTO_CARGA"));
    Q_ManifestoCarga.setCachedUpdates(true);
    Q_ManifestoCarga.setUpdateObject(&upd_ManifestoCarga);
    Q_ManifestoCarga.setKeyFields(QStringLiteral("ID_MANIFESTO_CARGA"));
    Q_ManifestoCarga.afterOpen = [](db::DataSet& d) {
        if (db::Field* f = d.findField(QStringLiteral("VALOR_TOTAL"))) f->setDisplayFormat(QStringLiteral(",0.00"));
    };
    // Gives a new manifest its key, state G, issuing user and company; number and date follow in
    // the editor's FormShow. The key is drawn from the sequence at once, so the item query has an
    // ID to work with before the manifest is saved.
    Q_ManifestoCarga.afterInsert = [this](db::DataSet& d) {
        d.fieldByName("ID_MANIFESTO_CARGA")
            .setValue(ProximoValorSequence(QStringLiteral("ZELTA_PEC.SQ_MANIFESTO_CARGA")));
        d.fieldByName("SITUACAO").setValue(QStringLiteral("G"));
        d.fieldByName("USUARIO_EMISSAO").setValue(UsuarioAtual());
        d.fieldByName("CODIGO_EMPRESA").setValue(empresa);
        if (frete && fretes) {
            d.fieldByName("NUMERO_CTRC")
                .setValue(fretes->Q_Fretes.fieldByName("NUMERO_CTRC").value());
            d.fieldByName("ID_FRETE_CTRC")
                .setValue(fretes->Q_Fretes.fieldByName("ID_FRETE_CTRC").value());
        }
    };
    DBGrid1 = new ui::DataGrid(QStringLiteral("DBGrid1"), this);
    DBGrid1->setDataSource(&DS_ManifestoCarga);
    DBGrid1->addColumns(kColunas);
    DBGrid1->openWithButton(B_Altera);
    Grid = DBGrid1;
    ClientLayout()->addWidget(DBGrid1, 1);
    ui::bindClick(B_Novo, this, &TF_ManifestoCarga::B_AlteraClick);
}

void TF_ManifestoCarga::abre(int e) {
    empresa = e;
    Q_ManifestoCarga.close();
    Q_ManifestoCarga.paramByName(QStringLiteral("CODIGO_EMPRESA")).setValue(e);
    Q_ManifestoCarga.paramByName(QStringLiteral("Geradas")).setValue(QStringLiteral("G"));
    Q_ManifestoCarga.paramByName(QStringLiteral("Impressos")).setValue(QStringLiteral("I"));
    Q_ManifestoCarga.paramByName(QStringLiteral("Cancelados")).setValue(QStringLiteral("C"));
    Q_ManifestoCarga.open();
}

// The sender picks the action, and a sender that is neither new nor delete means change, so
// another button bound here would edit the current row unless given its own case. The editor lives
// only for this call.
void TF_ManifestoCarga::B_AlteraClick(QObject* sender) {
    TF_ManifestoCargaDetalhe editor(this);
    if (sender == B_Novo || sender == Novo1)
        editor.NovoRegistro(Q_ManifestoCarga);
    else if (sender == B_Exclui || sender == Exclui1)
        editor.ExcluiRegistro(Q_ManifestoCarga);
    else
        editor.AlteraRegistro(Q_ManifestoCarga);
}

// --- Editor -----------------------------------------------------------------------------------

TF_ManifestoCargaDetalhe::TF_ManifestoCargaDetalhe(TF_ManifestoCarga* lista)
    : TF_DetailGrid2(lista),
      Q_ManifestoCargaItem(DataBaseName(), QStringLiteral("Q_ManifestoCargaItem")),
      lista_(lista) {
    setObjectName(QStringLiteral("F_ManifestoCargaDetalhe"));
    setCaption(QStringLiteral("Manifesto Carga Detalhe"));
    // The editor has no copy of the manifest: MainTable is the list's query, so typing here
    // changes the list's current row directly.
    MainTable = &lista_->Q_ManifestoCarga;
    auto* painel = new QWidget(this);
    auto* f = new QFormLayout(painel);
    const std::pair<const char*, const char*> kCampos[] = {
        {"NUMERO_MANIFESTO", "Número Manifesto"}, {"DATA_EMISSAO", "Data Emissão"}, {"NUMERO_CTRC", "Frete CTRC"}};
    for (const auto& [campo, titulo] : kCampos) {
        auto* e = new ui::DBEdit(QStringLiteral("DB_") + QString::fromLatin1(campo), painel);
        e->setDataSource(&lista_->DS_ManifestoCarga);
        e->setDataField(QString::fromLatin1(campo));
        campos.insert(QString::fromLatin1(campo), e);
        if (qstrcmp(campo, "NUMERO_CTRC") != 0) {
            f->addRow(QString::fromUtf8(titulo), e);
            continue;
        }
        // The bill: its search (F3 in the field) and the fill with its invoices.
        SpeedButton1 = BotaoPesquisa("SpeedButton1", painel);
        SpeedButton1->setToolTip(QStringLiteral("Pesquisa o Frete (F3)"));
        pesquisafrete::LigaF3(e, SpeedButton1);
        f->addRow(QString::fromUtf8(titulo), LinhaControles(painel, {e, SpeedButton1}));
    }
    DBMemo1 = new ui::DBMemo(QStringLiteral("DBMemo1"), painel);
    DBMemo1->setDataSource(&lista_->DS_ManifestoCarga);
    DBMemo1->setDataField(QStringLiteral("OBSERVACAO"));
    DBMemo1->setMaximumHeight(70);
    f->addRow(QStringLiteral("Observação"), DBMemo1);
    ClientLayout()->addWidget(painel);
    DBGrid1 = new ui::DataGrid(QStringLiteral("DBGrid1"), this);
    DBGrid1->setDataSource(&DS_ManifestoCargaItem);
    DBGrid1->addColumns(kColunasItens);
    ClientLayout()->addWidget(DBGrid1, 1);
    FirstTabField = campos.value(QStringLiteral("NUMERO_MANIFESTO"));
    SpeedButton2 = AdicionaBotao(QStringLiteral("SpeedButton2"), QStringLiteral("Notas do Frete (F8)"));
    b_Exclui = AdicionaBotao(QStringLiteral("b_Exclui"), QStringLiteral("&Exclui"), QStringLiteral("Exclui Registro"));
    ui::bindClick(SpeedButton2, this, [this](QObject*) { SpeedButton2Click(); });
    ui::bindClick(SpeedButton1, this, [this](QObject*) { SpeedButton1Click(); });
    // F8 anywhere fills the invoices; the observation is typed in capitals.
    setKeyPreview(true);
    onKeyDown = [this](QObject*, int& key, Qt::KeyboardModifiers) {
        if (key != Qt::Key_F8) return;
        key = 0;
        SpeedButton2Click();
    };
    ui::ControlEvents::of(DBMemo1)->onKeyPress = [](QChar& c) {
        if (c >= u'a' && c <= u'z') c = c.toUpper();
    };
    ui::bindClick(b_Exclui, this, [this](QObject*) { b_ExcluiClick(); });
    ui::ControlEvents::of(campos.value(QStringLiteral("NUMERO_CTRC")))->onExit = [this] { DBNumEdit2Exit(); };
    // The outer joins keep an item in the grid even if its invoice or client row isn't found.
    // VALOR_NOTA comes from the item itself, not from the invoice.
    Q_ManifestoCargaItem.sql().setText(
        QStringLiteral("SELECT /*PRG# 5131*/ I.*, N.NOTA_SAIDA, C.RAZAO_SOCIAL FROM ZELTA_PEC.ITEM_MANIFESTO_CARGA I, "
                       "ZELTA_MAT.NOTA_SAIDA N, "
                       "       ZELTA_FIN.CLIENTE C WHERE I.ID_MANIFESTO_CARGA = :ID AND N.SEQUENCIAL_NOTA_SAIDA (+) = "
                       "I.SEQUENCIAL_NOTA_SAIDA "
                       "   AND C.CODIGO_CLIENTE (+) = N.CODIGO_CLIENTE ORDER BY N.NOTA_SAIDA"));
    Q_ManifestoCargaItem.afterOpen = [](db::DataSet& d) {
        if (db::Field* v = d.findField(QStringLiteral("VALOR_NOTA"))) v->setDisplayFormat(QStringLiteral(",0.00"));
    };
    resize(700, 480);
}

void TF_ManifestoCargaDetalhe::FormShow(QObject* sender) {
    TF_DetailGrid2::FormShow(sender);
    db::DataSet& m = *MainTable;
    if (m.state() == db::State::Insert) {
        // The next number is the highest in the table plus one, counted over all companies: 41
        // gives 42. On an empty table MAX is null and so is the sum, and the fallback starts at 1.
        const QVariant numero =
            db::Query::scalar(QStringLiteral("SELECT (MAX(NVL(NUMERO_MANIFESTO, 0)) + 1) NUMERO_MANIFESTO "
                                             "  FROM ZELTA_PEC.MANIFESTO_CARGA"));
        m.fieldByName("NUMERO_MANIFESTO")
            .setValue(numero.isNull() || !numero.isValid() ? QVariant(1) : numero);
    }
    AbreItens();
    if (m.fieldByName("DATA_EMISSAO").isNull())
        m.fieldByName("DATA_EMISSAO").setValue(DataHoraServidor().date());
}

void TF_ManifestoCargaDetalhe::SpeedButton1Click() {
    // The bills of the manifest's company, newest first (the number is read in that company).
    const QVariant numero = pesquisafrete::Pesquisa(
        QStringLiteral(
            "SELECT /*PRG# 5131*/ F.ID_FRETE_CTRC \"Chave\", F.NUMERO_CTRC \"Número\", "
            "       F.DATA_EMISSAO \"Data Emissão\", ER.NOME \"Remetente\", ED.NOME \"Destinatário\", "
            "       F.PESO_FRETE \"Peso Frete\", F.VALOR_TOTAL \"Valor Total\", "
            "       DECODE(F.QUEMPAGA, 0, 'Pago', 'A Pagar') \"Situção\" "
            "  FROM ZELTA_PEC.FRETE_CTRC F, ZELTA_VEN.ENTIDADE ER, ZELTA_VEN.ENTIDADE ED "
            " WHERE ER.ID_ENTIDADE (+) = F.ID_ENTIDADE_REMETENTE AND ED.ID_ENTIDADE (+) = F.ID_ENTIDADE_DESTINATARIO "
            "   AND F.CODIGO_EMPRESA = %1 ORDER BY F.DATA_EMISSAO DESC, F.NUMERO_CTRC DESC")
            .arg(MainTable->fieldByName("CODIGO_EMPRESA").asInteger()),
        2, 4);
    campos.value(QStringLiteral("NUMERO_CTRC"))->setFocus();
    if (numero.isNull()) return;
    // A field can be set only in an editing state, so a manifest that is merely shown is put into
    // edit first. A cancelled search has returned before this and leaves it unchanged.
    if (MainTable->state() == db::State::Browse) Altera();
    MainTable->fieldByName("NUMERO_CTRC").setValue(numero);
    DBNumEdit2Exit();
}

// Binds the manifest's ID again and reopens the query. Item rows are written by separate
// statements, so the grid shows an insert or delete only after this call.
void TF_ManifestoCargaDetalhe::AbreItens() {
    Q_ManifestoCargaItem.close();
    Q_ManifestoCargaItem.paramByName(QStringLiteral("ID"))
        .setValue(MainTable->fieldByName("ID_MANIFESTO_CARGA").value());
    Q_ManifestoCargaItem.open();
}

void TF_ManifestoCargaDetalhe::DBNumEdit2Exit() {
    db::DataSet& m = *MainTable;
    db::Query q(DataBaseName());
    // The number is looked up within the manifest's company; should two bills share it, the
    // ordering makes the lowest ID_FRETE_CTRC win.
    q.sql().setText(
        QStringLiteral("SELECT /*PRG# 5131*/ NOTAS_MANIFESTO, ID_FRETE_CTRC FROM ZELTA_PEC.FRETE_CTRC "
                       " WHERE NUMERO_CTRC = :N AND CODIGO_EMPRESA = :E ORDER BY ID_FRETE_CTRC"));
    q.paramByName(QStringLiteral("N")).setValue(m.fieldByName("NUMERO_CTRC").value());
    q.paramByName(QStringLiteral("E")).setValue(m.fieldByName("CODIGO_EMPRESA").value());
    q.open();
    notas = q.isEmpty() ? QString() : q.fields().value(0)->asString();
    // In Browse only notas is refreshed: just passing through the field must not write to a
    // manifest that isn't being edited.
    if (!q.isEmpty() && m.state() != db::State::Browse)
        m.fieldByName("ID_FRETE_CTRC").setValue(q.fields().value(1)->value());
}

void TF_ManifestoCargaDetalhe::SpeedButton2Click() {
    db::DataSet& m = *MainTable;
    // The manifest is saved first so that its row exists when items refer to it. Altera then
    // reopens it for editing, because DBNumEdit2Exit writes ID_FRETE_CTRC only outside Browse;
    // that call also refreshes notas, read below.
    Grava();
    Altera();
    DBNumEdit2Exit();
    if (notas.trimmed().isEmpty())
        return informa(QStringLiteral("Nenhuma Nota Fiscal Encontrada para o Frete Informado!"));
    if (m.fieldByName("SITUACAO").asString() != QLatin1String("G"))
        return informa(QStringLiteral("Somente manifestos gerados recebem notas!"));
    // The list the server wrote is read as numbers: it never becomes SQL text.
    const std::optional<QList<qint64>> numeros = fretectrc::NumerosManifesto(notas);
    if (!numeros)
        return ui::Dialogs::messageDlg(QStringLiteral("Lista de notas do frete inválida: %1").arg(notas), ui::mtError,
                                       ui::mbOK),
               void();
    QStringList marcas;
    QList<std::pair<QString, QVariant>> binds{
        {QStringLiteral("E"), QVariant()},
        {QStringLiteral("M"), m.fieldByName("ID_MANIFESTO_CARGA").value()}};
    // Invoice numbers are matched within the bill's company, read here from the bill itself. The
    // value goes into index 0, so the company's entry must stay first in binds.
    binds[0].second =
        db::Query::scalar(QStringLiteral("SELECT CODIGO_EMPRESA FROM ZELTA_PEC.FRETE_CTRC WHERE ID_FRETE_CTRC = :F"),
                          {{QStringLiteral("F"), m.fieldByName("ID_FRETE_CTRC").value()}});
    // Each number gets its own parameter, since one bound value can't stand for a whole IN list:
    // 120 and 121 produce :N0, :N1 in the text, with N0 bound to 120 and N1 to 121.
    for (int i = 0; i < numeros->size(); ++i) {
        marcas << QStringLiteral(":N%1").arg(i);
        binds.append({QStringLiteral("N%1").arg(i), numeros->at(i)});
    }
    db::Query pesquisa(DataBaseName());
    // NOT EXISTS leaves out invoices already on the manifest, so repeated use adds only what is
    // missing: with 120 present, a list of 120 and 121 inserts 121 alone.
    pesquisa.sql().setText(
        QStringLiteral(
            "SELECT /*PRG# 5131*/ N.SEQUENCIAL_NOTA_SAIDA, N.VALOR_TOTAL FROM ZELTA_MAT.NOTA_SAIDA N "
            " WHERE N.NOTA_SAIDA IN (%1) AND N.CODIGO_EMPRESA = :E "
            "   AND NOT EXISTS (SELECT 1 FROM ZELTA_PEC.ITEM_MANIFESTO_CARGA I WHERE I.ID_MANIFESTO_CARGA = :M "
            "                      AND I.SEQUENCIAL_NOTA_SAIDA = N.SEQUENCIAL_NOTA_SAIDA) ORDER BY N.NOTA_SAIDA")
            .arg(marcas.join(QStringLiteral(", "))));
    for (const auto& [nome, valor] : binds) pesquisa.paramByName(nome).setValue(valor);
    pesquisa.open();
    // The items are committed in one go after the loop, so that a bill's invoices arrive on the
    // manifest together.
    db::Transaction t(pesquisa.database());
    for (pesquisa.first(); !pesquisa.eof(); pesquisa.next()) {
        db::Query ins(DataBaseName());
        ins.sql().setText(QStringLiteral(
            "INSERT INTO ZELTA_PEC.ITEM_MANIFESTO_CARGA (ID_ITEM_MANIFESTO_CARGA, SEQUENCIAL_NOTA_SAIDA, "
            " VALOR_NOTA, ID_MANIFESTO_CARGA) VALUES (ZELTA_PEC.SQ_ITEM_MANIFESTO_CARGA.NEXTVAL, :S, :V, :M)"));
        ins.paramByName(QStringLiteral("S")).setValue(pesquisa.fields().value(0)->value());
        // The invoice total is copied into the item, so VALOR_NOTA keeps the amount of this moment
        // even if the invoice changes later.
        ins.paramByName(QStringLiteral("V")).setValue(pesquisa.fields().value(1)->value());
        ins.paramByName(QStringLiteral("M")).setValue(m.fieldByName("ID_MANIFESTO_CARGA").value());
        ins.execSql();
    }
    t.commit();
    AbreItens();
}

void TF_ManifestoCargaDetalhe::b_ExcluiClick() {
    if (!Q_ManifestoCargaItem.active() || Q_ManifestoCargaItem.isEmpty()) return;
    if (ui::Dialogs::messageDlg(QStringLiteral("Deseja excluir registro?"), ui::mtConfirmation, ui::mbYesNo) !=
        ui::mrYes)
        return;
    // The item of this manifest, with the manifest in the state the window
    // shows: one printed or cancelled meanwhile keeps its invoices.
    const db::Query::Binds chave{
        {QStringLiteral("I"), Q_ManifestoCargaItem.fieldByName("ID_ITEM_MANIFESTO_CARGA").value()},
        {QStringLiteral("M"), MainTable->fieldByName("ID_MANIFESTO_CARGA").value()}};
    db::Query q(DataBaseName());
    // The state test sits inside the DELETE, so check and deletion happen in one statement. NVL
    // turns a null state into a space on both sides, because in SQL two nulls never compare as
    // equal.
    q.sql().setText(QStringLiteral(
        "DELETE FROM ZELTA_PEC.ITEM_MANIFESTO_CARGA WHERE ID_ITEM_MANIFESTO_CARGA = :I AND ID_MANIFESTO_CARGA = :M "
        "   AND EXISTS (SELECT 1 FROM ZELTA_PEC.MANIFESTO_CARGA M WHERE M.ID_MANIFESTO_CARGA = :M "
        "                  AND NVL(M.SITUACAO, ' ') = NVL(:SITUACAO_LIDA, ' '))"));
    for (const auto& [nome, valor] : chave) q.paramByName(nome).setValue(valor);
    // oldValue is the state as it was read, not one changed in the window since. If the list read
    // G and the table now holds I, EXISTS fails and no row is deleted.
    q.paramByName(QStringLiteral("SITUACAO_LIDA")).setValue(MainTable->fieldByName("SITUACAO").oldValue());
    q.execSql();
    // The count uses the same item and manifest but not the state, so it tells an item already
    // gone from one kept because the manifest's state changed.
    db::requireWritten(q,
                       QStringLiteral("SELECT COUNT(*) FROM ZELTA_PEC.ITEM_MANIFESTO_CARGA "
                                      " WHERE ID_ITEM_MANIFESTO_CARGA = :I AND ID_MANIFESTO_CARGA = :M"),
                       chave);
    AbreItens();
}

} // namespace zelta
