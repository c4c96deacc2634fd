// Field exits and lookups of the payable-title detail window. Exits act only
// while the row is in edit or insert and, for code fields, only on a
// non-empty field; a lookup writes the chosen code and runs the field's exit.
#include "payables/titles/U_Titulo_Pagar.h"
#include "payables/titles/U_Titulo_Pagar_Chamador.h"
#include "payables/titles/U_Titulo_Pagar_Detalhe.h"

#include "frame/C_PesquisaGlobal5.h"
#include "frame/U_DataModule_Library.h"
#include "frame/U_ZELTA.h"
#include "platform/core/Exception.h"
#include "platform/ui/Colors.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ToolBar.h"

#include <QHash>

namespace zelta {

namespace {

db::Field& Campo(db::DataSet& d, const char* nome) { return d.fieldByName(nome); }

// The search dialog of the library over `sql`; Null when cancelled.
QVariant Pesquisa(const QString& sql, int resultado) {
    // One search dialog is created on first use and then shared by the lookups. The argument
    // resultado is the position, counted from 1, of the column whose value comes back, so it must
    // follow the column order of the statement.
    if (!F_PesquisaGlobal5) F_PesquisaGlobal5 = new TF_PesquisaGlobal5(nullptr);
    return F_PesquisaGlobal5->Open(sql, resultado, 1, 3, pgWordSearch, QString());
}

// The code is the first column, so callers pass 1. The list is limited by the same table that
// VerificaEmpresaPermitida checks.
const QString kEmpresasPermitidas = QStringLiteral(
    "SELECT E.CODIGO_EMPRESA \"Código Empresa\", E.RAZAO_SOCIAL \"Razão Social\" FROM ZELTA_FIS.EMPRESA E "
    " WHERE E.CODIGO_EMPRESA IN (SELECT P.CODIGO_EMPRESA FROM ZELTA.EMPRESAS_PERMITIDAS P)");

} // namespace

// Replaces characters one for one, so the length never changes: "AÇÃO 5º" becomes "AÇAO 5.", where
// Ç stays because it is in no group.
QString TF_Titulo_Pagar_Detalhe::LimpaNumeroTitulo(const QString& numero) {
    // The table is built on the first call and reused by later ones.
    static const QHash<QChar, QChar> troca = [] {
        QHash<QChar, QChar> t;
        const struct {
            const char* de;
            char para;
        } grupos[] = {{"$@^`~ª´º", '.'}, {"ÀÁÂÃÄ", 'A'}, {"ÈÉÊË", 'E'}, {"ÌÍÎÏ", 'I'}, {"ÒÓÔÕÖ", 'O'}, {"ÙÚÛÜ", 'U'},
                      {"àáâãä", 'a'}, {"èéêë", 'e'}, {"ìíîï", 'i'}, {"òóôõö", 'o'}, {"ùúûü", 'u'}};
        // Each character on the left of a group maps to the single one on its right. The text is
        // decoded from UTF-8 first, since an accented letter takes more than one byte there.
        for (const auto& g : grupos)
            for (QChar c : QString::fromUtf8(g.de)) t.insert(c, QLatin1Char(g.para));
        return t;
    }();
    QString limpo = numero;
    // A character without an entry falls back to itself.
    for (QChar& c : limpo) c = troca.value(c, c);
    return limpo;
}

// Throws when the company in the edit is not in the permitted list, so whatever the caller does
// next is skipped. The focus is moved first, which leaves the user on the field to be corrected.
void TF_Titulo_Pagar_Detalhe::VerificaEmpresaPermitida(ui::DBEdit* edit) {
    const QVariant n = db::Query::scalar(QStringLiteral("SELECT COUNT(*) FROM ZELTA.EMPRESAS_PERMITIDAS WHERE CODIGO_EMPRESA = :E"),
                                         {{QStringLiteral("E"), edit->text().trimmed()}}, 0);
    if (n.toInt() == 0) {
        FocaControle(edit);
        throw Exception(QStringLiteral("Empresa não permitida!"));
    }
}

// Looks for a collection company configured for the title's company and the current user. When
// there is one, the field is locked on it; when there is none, the user chooses freely. Titles
// whose ORIGEM is not "M" are left untouched.
void TF_Titulo_Pagar_Detalhe::DefineLocalCobrancaUsuario() {
    db::Query& q = lista_->Q_TituloPagar;
    if (q.fieldByName("ORIGEM").asString() != QLatin1String("M")) return;
    db::Query p(DataBaseName());
    p.sql().setText(QStringLiteral(R"(SELECT PL.CODIGO_EMPRESA_LOCAL, E.RAZAO_SOCIAL
  FROM ZELTA_FIN.PARAMETRO_LOCAL_COBRANCA PL, ZELTA_FIS.EMPRESA E
 WHERE E.CODIGO_EMPRESA = PL.CODIGO_EMPRESA_LOCAL
   AND PL.CODIGO_EMPRESA = :EMPRESA AND UPPER(PL.USUARIO) = UPPER(:USUARIO))"));
    p.open({{QStringLiteral("EMPRESA"), q.fieldByName("CODIGO_EMPRESA").value()},
            {QStringLiteral("USUARIO"), UsuarioAtual()}});
    if (p.isEmpty()) {
        // Enabled again explicitly, because a company chosen earlier may have locked these
        // controls.
        DBEdit13->setEnabled(true);
        ui::applyLook(DBEdit13, ui::Look::Editable);
        B_Local->setEnabled(true);
        return;
    }
    // The configured company is written to a new title or to one that has none. With 3 configured,
    // an edited title holding 0 takes 3, while one holding 7 keeps 7.
    if (Edita() && (q.state() == db::State::Insert || q.fieldByName("CODIGO_EMPRESA_LOCAL").asInteger() == 0)) {
        q.fieldByName("CODIGO_EMPRESA_LOCAL").setValue(p.field(0).value());
        q.fieldByName("RAZAO_SOCIAL_LOCAL").setValue(p.field(1).value());
    }
    // The controls are locked even when the title kept its own value above.
    ui::applyLook(DBEdit13, ui::Look::ReadOnly);
    DBEdit13->setEnabled(false);
    B_Local->setEnabled(false);
}

void TF_Titulo_Pagar_Detalhe::DBEdit20Exit() {
    if (!Edita() || DBEdit20->text().trimmed().isEmpty()) return;
    // The check comes first because it throws: a refused company neither changes the collection
    // company nor gets its name filled in. DefineLocalCobrancaUsuario depends on CODIGO_EMPRESA,
    // so it runs after the check.
    VerificaEmpresaPermitida(DBEdit20);
    DefineLocalCobrancaUsuario();
    Campo(*MainTable, "RAZAO_SOCIAL_EMPRESA").setValue(BuscaValor(QStringLiteral("ZELTA_FIS.EMPRESA"), QStringLiteral("RAZAO_SOCIAL"),
                                                                  QStringLiteral("CODIGO_EMPRESA"), QString(),
                                                                  Campo(*MainTable, "CODIGO_EMPRESA").value()));
}

void TF_Titulo_Pagar_Detalhe::DBEdit13Exit() {
    if (!Edita() || DBEdit13->text().trimmed().isEmpty()) return;
    // The same check as for the title's company; the name is looked up only for a permitted code.
    VerificaEmpresaPermitida(DBEdit13);
    Campo(*MainTable, "RAZAO_SOCIAL_LOCAL").setValue(BuscaValor(QStringLiteral("ZELTA_FIS.EMPRESA"), QStringLiteral("RAZAO_SOCIAL"),
                                                                QStringLiteral("CODIGO_EMPRESA"), QString(),
                                                                Campo(*MainTable, "CODIGO_EMPRESA_LOCAL").value()));
}

void TF_Titulo_Pagar_Detalhe::DBEdit15Exit() {
    if (!Edita() || DBEdit15->text().trimmed().isEmpty()) return;
    // Code and permission are tested in one query, so an unknown code and one not granted to the
    // user both end in the refusal below. The user name is upper-cased before it is compared with
    // U.USUARIO.
    const QVariant descricao = db::Query::scalar(QStringLiteral(R"(SELECT E.DESCRICAO FROM ZELTA_FIN.ESPECIE_TITULO E
 WHERE E.CODIGO_ESPECIE = :CODIGO
   AND EXISTS (SELECT 1 FROM ZELTA_FIN.ESPECIE_TITULO_USUARIO U
                WHERE U.ID_ESPECIE_TITULO = E.SEQUENCIAL_ESPECIE_TITULO AND U.USUARIO = :USUARIO))"),
                                                 {{QStringLiteral("CODIGO"), DBEdit15->text().trimmed()},
                                                  {QStringLiteral("USUARIO"), UsuarioAtual().trimmed().toUpper()}});
    if (descricao.isNull()) {
        ui::Dialogs::messageDlg(QStringLiteral("Espécie de título não permitida para o usuário! Por favor, verifique!"),
                                ui::mtInformation, ui::mbOK);
        // The edit's text, the code and its description are cleared together, so the row does not
        // keep half of a refused choice.
        DBEdit15->clear();
        Campo(*MainTable, "CODIGO_ESPECIE").clear();
        Campo(*MainTable, "DESCRICAO_ESPECIE_TITULO").clear();
        abort();
    }
    Campo(*MainTable, "DESCRICAO_ESPECIE_TITULO").setValue(descricao);
}

void TF_Titulo_Pagar_Detalhe::DBEdit1Exit() {
    if (!Edita()) return;
    const QString limpo = LimpaNumeroTitulo(DBEdit1->text());
    // Written only when the text differs from the field, so merely passing through the edit does
    // not touch the row.
    if (limpo != Campo(*MainTable, "NUMERO_TITULO").asString()) Campo(*MainTable, "NUMERO_TITULO").setAsString(limpo);
}

void TF_Titulo_Pagar_Detalhe::DBEdit2Exit() {
    if (!Edita() || DBEdit2->text().trimmed().isEmpty()) return;
    db::Query f(DataBaseName());
    // The WHERE tests the table's own SITUACAO column, while the SITUACAO returned at position 3
    // is the function's result. The fields below are read by position from 0, so the column order
    // matters.
    f.sql().setText(QStringLiteral(R"(SELECT CODIGO_FORNECEDOR, RAZAO_SOCIAL, CGC, ZELTA_MAT.SITUACAO_FORNECEDOR(CODIGO_FORNECEDOR) SITUACAO,
       TIPO_PESSOA, ID_ENTIDADE
  FROM ZELTA_MAT.FORNECEDOR WHERE CODIGO_FORNECEDOR = :CODIGO AND SITUACAO = 'A')"));
    f.open({{QStringLiteral("CODIGO"), Campo(*MainTable, "CODIGO_FORNECEDOR").value()}});
    // An unknown code, or a supplier whose SITUACAO is not 'A', clears the name and ends the exit
    // without a message.
    if (f.isEmpty()) {
        Campo(*MainTable, "RAZAO_SOCIAL_FORNECEDOR").clear();
        return;
    }
    Campo(*MainTable, "RAZAO_SOCIAL_FORNECEDOR").setValue(f.field(1).value());
    Campo(*MainTable, "CGC_FORNECEDOR").setValue(f.field(2).value());
    Campo(*MainTable, "TIPO_PESSOA_FORNECEDOR").setValue(f.field(4).value());
    // A supplier without an ID_ENTIDADE has nothing to look up, so this check is passed over for
    // it.
    if (!f.field(5).isNull() && !EntidadeAtiva(f.field(5).asFloat())) {
        ui::Dialogs::messageDlg(QStringLiteral("Atenção! Esse Fornecedor encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! "),
                                ui::mtError, ui::mbOK);
        abort();
    }
    // "B" from SITUACAO_FORNECEDOR means blocked: the user is warned, put back on the code field,
    // and the exit is aborted.
    if (f.field(3).asString() == QLatin1String("B")) {
        ui::Dialogs::messageBox(QStringLiteral("Não é possível realizar esta operação com um fornecedor bloqueado"),
                                QStringLiteral("Fornecedor bloqueado"), ui::MB_ICONWARNING);
        FocaControle(DBEdit2);
        abort();
    }
}

void TF_Titulo_Pagar_Detalhe::DBEdit10Exit() {
    if (!Edita() || DBEdit10->text().trimmed().isEmpty()) return;
    // A code with no bank gives an empty name, which replaces the name of the bank chosen before.
    Campo(*MainTable, "NOME_BANCO").setValue(db::Query::scalar(
        QStringLiteral("SELECT NOME FROM ZELTA_FIN.BANCO WHERE CODIGO_BANCO = :B"),
        {{QStringLiteral("B"), Campo(*MainTable, "CODIGO_BANCO").value()}}, QString()));
}

void TF_Titulo_Pagar_Detalhe::DBDateEdit2Exit() {
    // Tested here because the state is read below, before Edita() is called.
    if (!MainTable) return;
    const ChamadorNotaEntrada* nota = NotaEntradaDetalheAtiva();
    const bool adicionando = nota && (nota->flag() == QLatin1String("Adiciona") || nota->flag() == QLatin1String("AdicionaImpostoRetido"));
    // When aprovacao is set, the due date is filled in only for a title being inserted or while
    // the incoming note is adding one.
    if (MainTable->state() != db::State::Insert && !adicionando && aprovacao) return;
    if (!Edita()) return;
    // Copies the original due date just into an empty due date, so a date already entered is never
    // overwritten. Nothing is copied while the due date's edit is disabled.
    if (DBDateEdit3->isEnabled() && Campo(*MainTable, "DATA_VENCIMENTO").isNull() &&
        !Campo(*MainTable, "DATA_VENCIMENTO_ORIGINAL").isNull())
        Campo(*MainTable, "DATA_VENCIMENTO").setValue(Campo(*MainTable, "DATA_VENCIMENTO_ORIGINAL").value());
}

void TF_Titulo_Pagar_Detalhe::DBDateEdit3Exit() {
    if (!Edita()) return;
    // The due date is mandatory: the exit is aborted, and the comparison below can rely on a value
    // being there.
    if (Campo(*MainTable, "DATA_VENCIMENTO").isNull()) {
        ui::Dialogs::messageDlg(QStringLiteral("Atenção! Informe a data de vencimento! "), ui::mtInformation, ui::mbOK);
        FocaControle(DBDateEdit3);
        abort();
    }
    const db::Field& desconto = Campo(*MainTable, "DATA_DESCONTO");
    // Equal dates are accepted: with the due date on the 10th, a discount limit on the 10th stays
    // and one on the 12th is cleared. Unlike the missing due date, this does not abort; it moves
    // the focus to the discount date.
    if (!desconto.isNull() && desconto.asDateTime() > Campo(*MainTable, "DATA_VENCIMENTO").asDateTime()) {
        ui::Dialogs::messageDlg(QStringLiteral("ATENÇÃO: A Data Limite para o Desconto não pode ser maior que a Data de Vencimento do Título!"),
                                ui::mtInformation, ui::mbOK);
        Campo(*MainTable, "DATA_DESCONTO").clear();
        FocaControle(DBDateEdit4);
    }
}

void TF_Titulo_Pagar_Detalhe::b_EmpresaClick() {
    const QVariant v = Pesquisa(kEmpresasPermitidas, 1);
    // A null value means that the search was cancelled. A choice made while the row is not being
    // edited is dropped as well.
    if (v.isNull() || !Edita()) return;
    Campo(*MainTable, "CODIGO_EMPRESA").setValue(v);
    // The exit reads the edit's text, so the field has to be set first. Running it here gives a
    // looked-up code the same checks as a typed one.
    DBEdit20Exit();
}

void TF_Titulo_Pagar_Detalhe::B_LocalClick() {
    const QVariant v = Pesquisa(kEmpresasPermitidas, 1);
    if (v.isNull() || !Edita()) return;
    Campo(*MainTable, "CODIGO_EMPRESA_LOCAL").setValue(v);
    // Applies the permission check and fills in the name, as if the code had been typed.
    DBEdit13Exit();
}

void TF_Titulo_Pagar_Detalhe::B_EspecieClick() {
    db::Query sql(DataBaseName());
    // The name is placed inside the SQL text and not bound, so its apostrophes are doubled: A'B
    // becomes A''B and stays one literal.
    const QString usuario = UsuarioAtual().trimmed().toUpper().replace(u'\'', QStringLiteral("''"));
    // Lists the types granted to the user, by the same rule that DBEdit15Exit applies to a typed
    // code. The description comes first and the code second, hence the 2.
    const QVariant v = Pesquisa(QStringLiteral("SELECT E.DESCRICAO \"Descrição\", E.CODIGO_ESPECIE \"Código\" FROM ZELTA_FIN.ESPECIE_TITULO E "
                                               " WHERE EXISTS (SELECT 1 FROM ZELTA_FIN.ESPECIE_TITULO_USUARIO U "
                                               "  WHERE U.ID_ESPECIE_TITULO = E.SEQUENCIAL_ESPECIE_TITULO AND U.USUARIO = '%1') "
                                               " ORDER BY E.DESCRICAO")
                                    .arg(usuario),
                                2);
    if (v.isNull() || !Edita()) return;
    Campo(*MainTable, "CODIGO_ESPECIE").setValue(v);
    DBEdit15Exit();
}

void TF_Titulo_Pagar_Detalhe::b_FornecedorClick() {
    // The list filters on SITUACAO alone. An inactive entity or a blocked supplier can still be
    // picked and is refused by DBEdit2Exit below.
    const QVariant v = Pesquisa(QStringLiteral("SELECT F.RAZAO_SOCIAL \"Nome\", F.CODIGO_FORNECEDOR \"Código\", F.CGC \"CNPJ\", "
                                               "F.NOME_FANTASIA \"Nome Fantasia\" FROM ZELTA_MAT.FORNECEDOR F WHERE F.SITUACAO = 'A'"),
                                2);
    if (v.isNull() || !Edita()) return;
    Campo(*MainTable, "CODIGO_FORNECEDOR").setValue(v);
    DBEdit2Exit();
}

void TF_Titulo_Pagar_Detalhe::b_indiceClick() {
    // The currency's description is the first column and its code the second, so 2 brings back the
    // code.
    const QVariant v =
        Pesquisa(QStringLiteral("SELECT I.DESCRICAO \"Moeda\", I.CODIGO_INDICE \"Código\", I.CIFRA \"Cifra\" "
                                "FROM ZELTA_FIN.INDICE I"),
                 2);
    if (v.isNull() || !Edita()) return;
    Campo(*MainTable, "CODIGO_INDICE").setValue(v);
    DBEdit4Exit();
}

void TF_Titulo_Pagar_Detalhe::b_BancoClick() {
    // The bank's code is the second column. DBEdit10Exit then reads the name again from the code
    // that was stored.
    const QVariant v = Pesquisa(QStringLiteral("SELECT B.NOME \"Banco\", B.CODIGO_BANCO \"Código\" FROM ZELTA_FIN.BANCO B"), 2);
    if (v.isNull() || !Edita()) return;
    Campo(*MainTable, "CODIGO_BANCO").setValue(v);
    DBEdit10Exit();
}

} // namespace zelta
