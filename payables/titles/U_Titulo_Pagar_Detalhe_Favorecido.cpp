// "Favorecido" page of the payable-title detail: the party paid instead of the
// supplier, chosen among the accounts the supplier's entity registered for it.
#include "frame/C_PesquisaGlobal5.h"
#include "frame/U_DataModule_Library.h"
#include "frame/U_ZELTA.h"
#include "payables/titles/U_Titulo_Pagar.h"
#include "payables/titles/U_Titulo_Pagar_Detalhe.h"
#include "platform/core/Exception.h"
#include "platform/ui/ControlEvents.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/PageControl.h"
#include "platform/ui/ToolBar.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>

namespace zelta {

namespace {

// Hands back the field by reference, so callers can chain setValue, setAsString or clear straight
// onto the row's own field.
db::Field& Campo(db::DataSet& d, const char* nome) { return d.fieldByName(nome); }

// The favoured party's account registered by the title's supplier's entity.
const char* const kSqlFavorecido =
    "SELECT /*PRG #4044*/ F.ID_ENTIDADE, F.RAZAO_SOCIAL, F.CGC, F.TIPO_PESSOA, CCE.CODIGO_BANCO, CCE.AGENCIA,\n"
    "       CCE.DIGITO_AGENCIA, CCE.CONTA, CCE.DIGITO_CONTA, B.NOME NOME_BANCO, CCE.TIPO_PESSOA_FAVORECIDO\n"
    "  FROM ZELTA_FIN.CONTA_CORRENTE_ENTIDADE CCE, ZELTA_MAT.FORNECEDOR F, ZELTA_MAT.FORNECEDOR F2, ZELTA_FIN.BANCO B\n"
    " WHERE F.CODIGO_FORNECEDOR = :FAVORECIDO AND CCE.CODIGO_BANCO = B.CODIGO_BANCO\n"
    "   AND CCE.ID_ENTIDADE_FAVORECIDO = F.ID_ENTIDADE AND CCE.ID_ENTIDADE = F2.ID_ENTIDADE\n"
    "   AND F2.CODIGO_FORNECEDOR = :FORNECEDOR\n"
    " ORDER BY CCE.ID_CONTA_CORRENTE_ENTIDADE";

} // namespace

// Edit and texts share the list's DS_TituloPagar. No code here copies text into the DBText
// controls: they follow the row fields that edtFavorecidoExit fills, so a new line on this page
// needs its field filled there too.
void TF_Titulo_Pagar_Detalhe::MontaFavorecido() {
    db::DataSource* fonte = &lista_->DS_TituloPagar;
    auto* f = new QFormLayout(tbFavorecido);
    edtFavorecido = new ui::DBEdit(QStringLiteral("edtFavorecido"), tbFavorecido);
    edtFavorecido->setDataSource(fonte);
    edtFavorecido->setDataField(QStringLiteral("CODIGO_FAVORECIDO"));
    edtFavorecido->setMaximumWidth(90);
    btnFavorecido = new ui::SpeedButton(QStringLiteral("btnFavorecido"), QStringLiteral("..."), tbFavorecido);
    // Without a focus policy the button leaves the focus where it is, so pressing it does not by
    // itself make edtFavorecido lose focus and run the exit lookup on a half-typed code.
    btnFavorecido->setFocusPolicy(Qt::NoFocus);
    auto* linha = new QWidget(tbFavorecido);
    auto* l = new QHBoxLayout(linha);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(edtFavorecido);
    l->addWidget(btnFavorecido);
    l->addStretch(1);
    f->addRow(QStringLiteral("Favorecido"), linha);
    auto texto = [&](const char* nome, const char* campo) {
        auto* t = new ui::DBText(QString::fromLatin1(nome), tbFavorecido);
        t->setDataSource(fonte);
        t->setDataField(QString::fromLatin1(campo));
        return t;
    };
    f->addRow(QStringLiteral("Razão Social"), texto("DBText_RazaoFavorecido", "RAZAO_FAVORECIDO"));
    // Kept in a member because MascaraDocumentoFavorecido rewrites this caption to CNPJ or CPF for
    // the party found.
    lblCNPJ = new QLabel(QStringLiteral("CNPJ"), tbFavorecido);
    lblCNPJ->setObjectName(QStringLiteral("lblCNPJ"));
    f->addRow(lblCNPJ, texto("DBText_CGCFavorecido", "CGC_FAVORECIDO"));
    f->addRow(QStringLiteral("Banco"), texto("DBText_BancoFavorecido", "BANCO_FAV"));
    f->addRow(QStringLiteral("Agência"), texto("DBText_AgenciaFavorecido", "CODIGO_AGENCIA_FAV"));
    f->addRow(QStringLiteral("Conta"), texto("DBText_ContaFavorecido", "CONTA_CORRENTE_FAV"));
    ui::bindClick(btnFavorecido, this, &TF_Titulo_Pagar_Detalhe::btnFavorecidoClick);
    ui::bindExit(edtFavorecido, this, &TF_Titulo_Pagar_Detalhe::edtFavorecidoExit);
    // F3 in the edit does the same as the button. While the button is disabled the key is left
    // untouched; otherwise it is zeroed through the reference first, marking it as used, and then
    // the click runs.
    ui::ControlEvents::of(edtFavorecido)->onKeyDown = [this](int& key, Qt::KeyboardModifiers) {
        if (key != Qt::Key_F3 || !btnFavorecido->isEnabled()) return;
        key = 0;
        ui::performClick(btnFavorecido);
    };
}

// Picks the favoured party from a search limited to accounts of the title's supplier's entity. The
// supplier is therefore a precondition: null or blank ends in a message, before the search form is
// created.
void TF_Titulo_Pagar_Detalhe::btnFavorecidoClick() {
    db::DataSet& t = *MainTable;
    if (Campo(t, "CODIGO_FORNECEDOR").isNull() || Campo(t, "CODIGO_FORNECEDOR").asString().trimmed().isEmpty()) {
        ui::Dialogs::messageDlg(QStringLiteral("Informe o Fornecedor!"), ui::mtError, ui::mbOK);
        return;
    }
    edtFavorecido->setFocus();
    // The search form is created on first use and kept in the global pointer for later searches.
    // It has no parent, so closing this window does not destroy it.
    if (!F_PesquisaGlobal5) F_PesquisaGlobal5 = new TF_PesquisaGlobal5(nullptr);
    // The supplier code is a number from the row, never text the clerk typed.
    const QString sql =
        QStringLiteral(
            "SELECT F.CODIGO_FORNECEDOR \"Código\", F.RAZAO_SOCIAL \"Razão Social\", CCE.CONTA || '-' || "
            "CCE.DIGITO_CONTA \"Conta\", CCE.AGENCIA || '-' || CCE.DIGITO_AGENCIA \"Agência\", F.CGC \"CNPJ\" "
            "FROM ZELTA_FIN.CONTA_CORRENTE_ENTIDADE CCE, ZELTA_MAT.FORNECEDOR F, ZELTA_MAT.FORNECEDOR F2 "
            "WHERE F.ID_ENTIDADE = CCE.ID_ENTIDADE_FAVORECIDO AND CCE.ID_ENTIDADE = F2.ID_ENTIDADE "
            "AND F2.CODIGO_FORNECEDOR = %1")
            .arg(Campo(t, "CODIGO_FORNECEDOR").asInteger());
    const QVariant v = F_PesquisaGlobal5->Open(sql, 1, 1, 3, pgWordSearch, QString());
    // Order matters: a null result returns before Edita is called, so a search that yields nothing
    // does not ask for edit mode. If Edita refuses, the row is left as it was.
    if (v.isNull() || !Edita()) return;
    Campo(t, "CODIGO_FAVORECIDO").setValue(v);
    // Writing the field from code does not make the edit lose focus, so the lookup that fills
    // name, bank and account is called by hand.
    edtFavorecidoExit();
}

// Checks the code against the accounts registered by the title's supplier's entity and copies the
// account into the row. It serves both the typed code, on leaving the edit, and the searched one.
// If the pair has several accounts, the query's order makes the one with the lowest
// ID_CONTA_CORRENTE_ENTIDADE the one that is used.
void TF_Titulo_Pagar_Detalhe::edtFavorecidoExit() {
    db::DataSet& t = *MainTable;
    const db::Field& codigo = Campo(t, "CODIGO_FAVORECIDO");
    // Null, blank and zero all count as no favoured party, so passing through an unfilled edit
    // brings neither a query nor a message.
    if (codigo.isNull() || codigo.asString().trimmed().isEmpty() || codigo.asInteger() == 0) return;
    db::Query q(DataBaseName());
    q.sql().setText(QString::fromLatin1(kSqlFavorecido));
    q.paramByName(QStringLiteral("FAVORECIDO")).setValue(codigo.value());
    // Binding the supplier as well ties the party to this title: a favoured party registered only
    // by another supplier's entity gives no row and is refused below.
    q.paramByName(QStringLiteral("FORNECEDOR")).setValue(Campo(t, "CODIGO_FORNECEDOR").value());
    q.open();
    if (q.isEmpty()) {
        for (const char* c :
             {"RAZAO_FAVORECIDO", "CGC_FAVORECIDO", "BANCO_FAV", "CODIGO_AGENCIA_FAV", "CONTA_CORRENTE_FAV"})
            Campo(t, c).clear();
        ui::Dialogs::messageDlg(QStringLiteral("Favorecido inválido, ou não ativo no Sistema!"), ui::mtWarning,
                                ui::mbOK);
        // Thrown after the user has read the message, so the filling below is skipped and the
        // caller learns that the code was refused.
        throw Abort();
    }
    auto s = [&q](const char* c) { return q.fieldByName(c).asString(); };
    Campo(t, "RAZAO_FAVORECIDO").setAsString(s("RAZAO_SOCIAL"));
    Campo(t, "CGC_FAVORECIDO").setAsString(s("CGC"));
    // The display fields join two columns with a hyphen: bank 1 named ABC gives "1-ABC", agency
    // 1234 with digit 5 gives "1234-5".
    Campo(t, "BANCO_FAV").setAsString(s("CODIGO_BANCO") + u'-' + s("NOME_BANCO"));
    Campo(t, "CODIGO_AGENCIA_FAV").setAsString(s("AGENCIA") + u'-' + s("DIGITO_AGENCIA"));
    Campo(t, "CONTA_CORRENTE_FAV").setAsString(s("CONTA") + u'-' + s("DIGITO_CONTA"));
    // The _CCE fields hold the same account with its parts apart. For account 9876, digit 0,
    // CONTA_CORRENTE_FAV gets "9876-0" while CONTA_FAVORECIDO_CCE gets "9876" and
    // DIGITO_CONTA_FAVORECIDO_CCE gets "0".
    Campo(t, "CODIGO_BANCO_FAVORECIDO_CCE").setValue(q.fieldByName("CODIGO_BANCO").value());
    Campo(t, "TIPO_PESSOA_FAVORECIDO_CCE").setAsString(s("TIPO_PESSOA_FAVORECIDO"));
    Campo(t, "CONTA_FAVORECIDO_CCE").setAsString(s("CONTA"));
    Campo(t, "DIGITO_CONTA_FAVORECIDO_CCE").setAsString(s("DIGITO_CONTA"));
    Campo(t, "AGENCIA_FAVORECIDO_CCE").setAsString(s("AGENCIA"));
    Campo(t, "DIGITO_AGENCIA_CCE").setAsString(s("DIGITO_AGENCIA"));
    // The person type comes from the account's registration, not from F.TIPO_PESSOA, which the
    // query also returns.
    MascaraDocumentoFavorecido(s("TIPO_PESSOA_FAVORECIDO"));
}

// "J" gives the CNPJ caption and anything else the CPF one, but a mask is read from the
// configuration just for "J" and "F". Another type keeps the CPF caption with no mask.
void TF_Titulo_Pagar_Detalhe::MascaraDocumentoFavorecido(const QString& tipoPessoa) {
    lblCNPJ->setText(tipoPessoa == QLatin1String("J") ? QStringLiteral("CNPJ") : QStringLiteral("CPF"));
    QString mascara;
    if (tipoPessoa == QLatin1String("J") || tipoPessoa == QLatin1String("F")) {
        db::Query q(DataBaseName());
        q.sql().setText(QStringLiteral("SELECT /*PRG #4044*/ MASCARA_CNPJ, MASCARA_CPF FROM ZELTA.CONFIG_ZELTA"));
        q.open();
        if (!q.isEmpty())
            mascara = q.fieldByName(tipoPessoa == QLatin1String("J") ? QStringLiteral("MASCARA_CNPJ")
                                                                     : QStringLiteral("MASCARA_CPF"))
                          .asString();
    }
    // Set even when no mask was found, so the mask of a previously chosen party does not stay on
    // the field.
    Campo(*MainTable, "CGC_FAVORECIDO").setEditMask(mascara);
}

} // namespace zelta
