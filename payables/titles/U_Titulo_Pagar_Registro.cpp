// The payable-title record: defaults of a new title, checks before a store,
// what follows a store and an edit, delete refusals, the emission window and
// the audit text. These run whatever window inserts, edits or posts the row.
#include "payables/titles/U_Titulo_Pagar.h"

#include "frame/U_DataModule_Library.h"
#include "frame/U_ZELTA.h"
#include "payables/titles/U_Titulo_Pagar_Chamador.h"
#include "payables/titles/U_Titulo_Pagar_Detalhe.h"
#include "platform/core/DateFormat.h"
#include "platform/core/Exception.h"
#include "platform/core/NumberFormat.h"
#include "platform/ui/NumberText.h"
#include "platform/ui/Colors.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ToolBar.h"

#include <QRadioButton>

namespace zelta {

namespace {

db::Field& F(db::DataSet& d, const char* nome) { return d.fieldByName(nome); }

// Shows a refusal and ends the store silently, the row staying in edit.
[[noreturn]] void Recusa(const QString& texto, ui::MsgDlgType tipo) {
    ui::Dialogs::messageDlg(texto, tipo, ui::mbOK);
    // Control never comes back from here, so the checks that call this need no return of their own
    // after it.
    abort();
}

QString DataCurta(const db::Field& f) {
    return f.isNull() ? QString() : core::formatDateTime(QStringLiteral("dd/mm/yyyy"), f.asDateTime().date());
}

// A null amount is written as zero money, while DataCurta leaves a null date blank.
QString Valor(const db::Field& f) {
    return ui::valueText(ui::ValueKind::Money, f.isNull() ? core::Decimal() : f.asDecimal());
}

// The first species permitted to the user, preferring DUP, then TIT.
void EspeciePadrao(db::DataSet& d) {
    db::Query q(DataBaseName());
    q.sql().setText(QStringLiteral(R"(SELECT /*PRG #4043*/ E.SEQUENCIAL_ESPECIE_TITULO, E.CODIGO_ESPECIE, E.DESCRICAO
  FROM ZELTA_FIN.ESPECIE_TITULO E, ZELTA_FIN.ESPECIE_TITULO_USUARIO U
 WHERE U.ID_ESPECIE_TITULO = E.SEQUENCIAL_ESPECIE_TITULO
   AND U.USUARIO = :USUARIO
 ORDER BY DECODE(E.CODIGO_ESPECIE, 'DUP', 1, 'TIT', 2, 3), E.CODIGO_ESPECIE)"));
    // The user name is trimmed and upper-cased the same way in the permission count of
    // Q_TituloPagarBeforePost; the two have to stay alike, or a species proposed here could be
    // refused there.
    q.open({{QStringLiteral("USUARIO"), UsuarioAtual().trimmed().toUpper()}});
    if (q.isEmpty()) {
        // With no permitted species the key becomes 0 and the code empty, but the insert goes on;
        // the species is judged again when the row is posted.
        F(d, "SEQUENCIAL_ESPECIE_TITULO").setAsInteger(0);
        F(d, "CODIGO_ESPECIE").setAsString(QString());
        return;
    }
    F(d, "SEQUENCIAL_ESPECIE_TITULO").setValue(q.fieldByName("SEQUENCIAL_ESPECIE_TITULO").value());
    F(d, "CODIGO_ESPECIE").setValue(q.fieldByName("CODIGO_ESPECIE").value());
    F(d, "DESCRICAO_ESPECIE_TITULO").setValue(q.fieldByName("DESCRICAO").value());
}

// A species row (key, code, description) into the title; false when none.
bool EspecieDe(db::DataSet& d, const QString& sql, const QVariant& chave) {
    if (chave.isNull()) return false;
    db::Query q(DataBaseName());
    q.sql().setText(sql);
    q.open({{QStringLiteral("CHAVE"), chave}});
    // A row whose first column is null counts as no match too, which lets the caller try its next
    // source.
    if (q.isEmpty() || q.fields().value(0)->isNull()) return false;
    // The columns are read by position, so a statement passed in has to select key, code and
    // description in this order.
    F(d, "SEQUENCIAL_ESPECIE_TITULO").setValue(q.field(0).value());
    F(d, "CODIGO_ESPECIE").setValue(q.field(1).value());
    F(d, "DESCRICAO_ESPECIE_TITULO").setValue(q.field(2).value());
    return true;
}

// Fills a new title from the incoming invoice being edited.
void PreencheDaNota(db::DataSet& d, db::DataSet& nota) {
    auto n = [&nota](const char* c) { return nota.fieldByName(c).value(); };
    F(d, "SEQUENCIAL_NOTA_ENTRADA").setValue(n("SEQUENCIAL_NOTA_ENTRADA"));
    F(d, "CODIGO_EMPRESA").setValue(n("CODIGO_EMPRESA"));
    // Exactly one of the two codes is copied: the supplier's when the invoice has one, otherwise
    // the customer's.
    if (!n("CODIGO_FORNECEDOR").isNull()) F(d, "CODIGO_FORNECEDOR").setValue(n("CODIGO_FORNECEDOR"));
    else F(d, "CODIGO_CLIENTE").setValue(n("CODIGO_CLIENTE"));
    // Replaces the "D" set earlier by Q_TituloPagarAfterInsert. With "M" the emission window of
    // ValidaDataEmissao does not apply, and Q_TituloPagarBeforeDelete refuses the row unless
    // v_origem is "O".
    F(d, "ORIGEM").setAsString(QStringLiteral("M"));
    F(d, "VALOR").setValue(n("VALOR_TOTAL"));
    F(d, "NUMERO_TITULO").setAsString(nota.fieldByName("NOTA_ENTRADA").asString());
    // Fixed notation with no decimals keeps a long number whole: 1234567 gives "1234567", where
    // the default format of QString::number would give "1.23457e+06".
    F(d, "NUMERO_TITULO_BANCO").setAsString(QString::number(nota.fieldByName("NOTA_ENTRADA").asFloat(), 'f', 0));
    // The species is sought in the invoice's category first, then in the company's default, then
    // by the invoice's own ESPECIE code. Each later source is queried only when the ones before it
    // gave nothing.
    const bool daCategoria = EspecieDe(d, QStringLiteral(R"(SELECT E.SEQUENCIAL_ESPECIE_TITULO, E.CODIGO_ESPECIE, E.DESCRICAO
  FROM ZELTA_MAT.CATEGORIA_NOTA_ENTRADA C, ZELTA_FIN.ESPECIE_TITULO E
 WHERE C.CODIGO_CATEGORIA = :CHAVE AND E.SEQUENCIAL_ESPECIE_TITULO = C.SEQUENCIAL_ESPECIE_TITULO)"),
                                       n("SEQUENCIAL_CATEGORIA_ENTRADA"));
    const bool daEmpresa = daCategoria || EspecieDe(d, QStringLiteral(R"(SELECT E.SEQUENCIAL_ESPECIE_TITULO, E.CODIGO_ESPECIE, E.DESCRICAO
  FROM ZELTA_MAT.PARAMETRO_MATERIAIS P, ZELTA_FIN.ESPECIE_TITULO E
 WHERE P.CODIGO_EMPRESA = :CHAVE AND E.SEQUENCIAL_ESPECIE_TITULO = P.SEQUENCIAL_ESPECIE_DEFAULT)"),
                                                    n("CODIGO_EMPRESA"));
    if (!daEmpresa) {
        const QVariant chave = db::Query::scalar(
            QStringLiteral("SELECT SEQUENCIAL_ESPECIE_TITULO FROM ZELTA_FIN.ESPECIE_TITULO WHERE CODIGO_ESPECIE = :ESPECIE"),
            {{QStringLiteral("ESPECIE"), n("ESPECIE")}});
        if (!chave.isNull()) F(d, "SEQUENCIAL_ESPECIE_TITULO").setValue(chave);
    }
    F(d, "RAZAO_SOCIAL_FORNECEDOR").setValue(db::Query::scalar(
        QStringLiteral("SELECT RAZAO_SOCIAL FROM ZELTA_MAT.FORNECEDOR WHERE CODIGO_FORNECEDOR = :F"),
        {{QStringLiteral("F"), F(d, "CODIGO_FORNECEDOR").value()}}, QString()));
}

QVariant RazaoSocialEmpresa(const QVariant& codigo) {
    return BuscaValor(QStringLiteral("ZELTA_FIS.EMPRESA"), QStringLiteral("Razao_social"), QStringLiteral("Codigo_Empresa"),
                      QString(), codigo);
}

} // namespace

void TF_Titulo_Pagar::Q_TituloPagarAfterOpen(db::DataSet& d) {
    for (const char* c : {"VALOR", "VALOR_TITULO", "VALOR_PAGO", "VALOR_LIQUIDO", "DESPESAS", "ABATIMENTO", "DESCONTO", "MULTA",
                          "MORA_DIARIA", "JUROS_MULTA", "JUROS_MORA", "DESCONTO_DIARIO", "VALOR_JUROS", "VALOR_CARTEIRA",
                          "TAXA_BOLETO", "VALOR_ATUALIZADO", "VALOR_ATUALIZADO_DOLAR", "VALOR_TOTAL", "VALOR_LIQUIDO_DOLAR"})
        ui::setValueKind(F(d, c), ui::ValueKind::Money);
    for (const char* c : {"VALOR_FECHAMENTO_CAMBIO", "VALOR_CAMBIO", "COTACAO_HOJE"})
        ui::setValueKind(F(d, c), ui::ValueKind::UnitPrice);
}

// The order matters: the company is settled first because its name and index are looked up from
// it, the general defaults follow, and the invoice data comes after them because it overwrites
// several.
void TF_Titulo_Pagar::Q_TituloPagarAfterInsert(db::DataSet& d) {
    // The key is drawn at insert rather than at post, so the checks before the store can already
    // use it. An insert that is cancelled leaves a gap in the numbering.
    F(d, "SEQUENCIAL_TITULO_PAGAR").setAsFloat(ProximoValorSequence(QStringLiteral("ZELTA_FIN.SQ_TITULO_PAGAR")));
    // Zero stands for no company chosen in the combo. With 5 selected the title goes to company 5;
    // with 0, or no data on the item, it goes to EmpresaAtual().
    const int escolhida = Combo_Empresa->currentData().isValid() ? Combo_Empresa->currentData().toInt() : 0;
    F(d, "CODIGO_EMPRESA").setAsInteger(escolhida != 0 ? escolhida : EmpresaAtual());
    F(d, "RAZAO_SOCIAL_EMPRESA").setValue(RazaoSocialEmpresa(F(d, "CODIGO_EMPRESA").value()));
    // The collection company comes from the parameters of the current company, not of the one
    // chosen in the combo, and falls back to the current company when that parameter is null.
    const QVariant local = db::Query::scalar(
        QStringLiteral("SELECT /*PRG #4043*/ CODIGO_EMPRESA_LOCAL_TIT_PAGAR FROM ZELTA_FIN.PARAMETROS WHERE CODIGO_EMPRESA = :E"),
        {{QStringLiteral("E"), EmpresaAtual()}});
    F(d, "CODIGO_EMPRESA_LOCAL").setValue(local.isNull() ? QVariant(EmpresaAtual()) : local);
    F(d, "RAZAO_SOCIAL_LOCAL").setValue(RazaoSocialEmpresa(F(d, "CODIGO_EMPRESA_LOCAL").value()));
    F(d, "CODIGO_USUARIO").setAsInteger(CodigoUsuarioAtual());
    F(d, "ORIGEM").setAsString(QStringLiteral("D"));
    F(d, "USUARIO_CRIACAO").setAsString(UsuarioAtual());
    F(d, "MODALIDADE_PAGAMENTO").setAsString(QStringLiteral("00"));
    for (const char* c : {"VALOR", "VALOR_PAGO", "VALOR_LIQUIDO", "DESPESAS", "ABATIMENTO", "DESCONTO", "MULTA", "MORA_DIARIA",
                          "JUROS_MULTA", "JUROS_MORA", "DESCONTO_DIARIO", "VALOR_JUROS", "VALOR_CARTEIRA", "TAXA_BOLETO",
                          "VALOR_FECHAMENTO_CAMBIO"})
        F(d, c).setAsFloat(0);
    // These two fields say the same thing and must agree: "P" goes with "%". AjustaTipoDesconto
    // derives the letter from the description again before a store.
    F(d, "TIPO_DESCONTO").setAsString(QStringLiteral("P"));
    F(d, "DESC_TIPO_DESCONTO").setAsString(QStringLiteral("%"));
    EspeciePadrao(d);
    F(d, "CODIGO_INDICE").setValue(BuscaValor(QStringLiteral("ZELTA_FIS.EMPRESA"), QStringLiteral("CODIGO_INDICE"),
                                              QStringLiteral("CODIGO_EMPRESA"), QString(), F(d, "CODIGO_EMPRESA").value()));
    F(d, "DESCRICAO_INDICE").setValue(BuscaValor(QStringLiteral("ZELTA_FIN.INDICE"), QStringLiteral("DESCRICAO"),
                                                 QStringLiteral("CODIGO_INDICE"), QString(), F(d, "CODIGO_INDICE").value()));
    const QString formato = F(d, "VALOR").displayFormat();
    for (const char* c : {"MULTA", "MORA_DIARIA", "DESPESAS", "ABATIMENTO"}) F(d, c).setDisplayFormat(formato);
    // Has to follow the defaults above, since it replaces the origin, the value, the company and,
    // when a source gives one, the species.
    if (ChamadorNotaEntrada* nota = NotaEntradaDetalheAtiva()) PreencheDaNota(d, nota->RegistroNota());
    // Set last, so a title made from an invoice also starts with today's date, at midnight, and
    // not with a date of the invoice.
    F(d, "DATA_EMISSAO").setAsDateTime(QDateTime(QDate::currentDate(), QTime(0, 0)));
}

void TF_Titulo_Pagar::Q_TituloPagarAfterEdit(db::DataSet& d) {
    ui::setValueKind(F(d, "VALOR_LIQUIDO"), ui::ValueKind::Money);
    if (F_Titulo_Pagar_Detalhe) F_Titulo_Pagar_Detalhe->AjustaItensOrigem();
    // Approval status and due date are read again from the table, because they may have changed
    // there since the list was opened.
    db::Query q(DataBaseName());
    q.sql().setText(QStringLiteral(R"(SELECT /*PRG #4043*/ SITUACAO_APROVACAO,
       DECODE(SITUACAO_APROVACAO, 'N', 'Pendente', 'V', 'Vistado', 'A', 'Aprovado', 'R', 'Não Aprovado') SITUACAO,
       DATA_VENCIMENTO
  FROM ZELTA_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = :CHAVE)"));
    q.open({{QStringLiteral("CHAVE"), F(d, "SEQUENCIAL_TITULO_PAGAR").value()}});
    if (q.isEmpty()) return;
    // Equal values are left alone, so that an untouched row does not read as changed.
    for (int i = 0; i < 2; ++i) {
        // The index ties the field to the column: 0 is SITUACAO_APROVACAO and 1 is SITUACAO, the
        // first two columns of the select above.
        db::Field& f = F(d, i == 0 ? "SITUACAO_APROVACAO" : "SITUACAO");
        if (f.value() != q.field(i).value()) f.setValue(q.field(i).value());
    }
    if (q.field(2).value() != F(d, "DATA_VENCIMENTO").value()) F(d, "DATA_VENCIMENTO").setValue(q.field(2).value());
}

// Checks and derived fields are interleaved, so a refusal halfway leaves in the row whatever the
// earlier steps wrote. A check meant for every title must stand before the favoured-party block at
// the end, which returns early in several cases.
void TF_Titulo_Pagar::Q_TituloPagarBeforePost(db::DataSet& d) {
    TF_Titulo_Pagar_Detalhe* det = F_Titulo_Pagar_Detalhe;
    if (F(d, "MODALIDADE_PAGAMENTO").asString().isEmpty()) F(d, "MODALIDADE_PAGAMENTO").setAsString(QStringLiteral("00"));
    // The supplier's name, not its code, is the test here: a blank name refuses the title even
    // when a code is filled in.
    if (F(d, "RAZAO_SOCIAL_FORNECEDOR").asString().isEmpty())
        Recusa(QStringLiteral("Fornecedor inexistente ou inativo!"), ui::mtError);
    // The key is derived again from the code in the row, so the permission count further down
    // judges the species that will be stored. A code that matches nothing leaves no key, and that
    // count is then zero.
    F(d, "SEQUENCIAL_ESPECIE_TITULO").setValue(db::Query::scalar(
        QStringLiteral("SELECT SEQUENCIAL_ESPECIE_TITULO FROM ZELTA_FIN.ESPECIE_TITULO WHERE CODIGO_ESPECIE = :C"),
        {{QStringLiteral("C"), F(d, "CODIGO_ESPECIE").value()}}));
    // The text is cut to its first 40 characters, so a description of 55 loses the last 15.
    F(d, "FAVORECIDO").setAsString(
        db::Query::scalar(QStringLiteral("SELECT ZELTA_FIN.DESCRICAO_TITULO(:CHAVE) FROM DUAL"),
                          {{QStringLiteral("CHAVE"), F(d, "SEQUENCIAL_TITULO_PAGAR").value()}})
            .toString()
            .left(40));
    if (F(d, "ORIGEM").asString() == QLatin1String("C")) {
        // For origin "C" DOCUMENTO holds the enrolment number. The company is reached through the
        // enrolment's grade and course, and a count of zero also covers an enrolment that does not
        // exist.
        const QVariant n = db::Query::scalar(QStringLiteral(R"(SELECT /*PRG #4043*/ COUNT(*)
  FROM ZELTA_ACAD.MATRICULA M, ZELTA_ACAD.SERIE S, ZELTA_ACAD.CURSO C
 WHERE M.ID_MATRICULA = :MATRICULA AND S.ID_SERIE = M.ID_SERIE AND C.ID_CURSO = S.ID_CURSO
   AND C.CODIGO_EMPRESA = :EMPRESA)"),
                                             {{QStringLiteral("MATRICULA"), qRound64(F(d, "DOCUMENTO").asFloat())},
                                              {QStringLiteral("EMPRESA"), F(d, "CODIGO_EMPRESA").value()}}, 0);
        if (n.toInt() == 0) Recusa(QStringLiteral("A matrícula informada não pertence a mesma empresa do título!"), ui::mtError);
    }
    // The limit on the due date is tested only while the detail window exists and its cost query
    // is open with at least one row; a store from elsewhere skips it.
    if (det && det->Q_Custo_Titulo_Pagar.active() && !det->Q_Custo_Titulo_Pagar.isEmpty()) {
        // The limit belongs to the collection company, CODIGO_EMPRESA_LOCAL, not to the company of
        // the title.
        const QVariant dias = db::Query::scalar(
            QStringLiteral("SELECT DIAS_VENCIMENTO_FUTURO_PAGAR FROM ZELTA_FIN.PARAMETROS WHERE CODIGO_EMPRESA = :E"),
            {{QStringLiteral("E"), F(d, "CODIGO_EMPRESA_LOCAL").value()}});
        const int n = dias.toInt();
        // Counted in calendar days from emission to due date. Issued on 1 March and due on 10
        // April gives 40: a limit of 30 refuses it, a limit of 40 lets it pass.
        const qint64 prazo = F(d, "DATA_EMISSAO").asDateTime().date().daysTo(F(d, "DATA_VENCIMENTO").asDateTime().date());
        // A null, zero or negative parameter means there is no limit.
        if (!dias.isNull() && n > 0 && n < prazo)
            Recusa(QStringLiteral("Data vencimento maior que %1 dias!").arg(n), ui::mtInformation);
    }
    if (!F(d, "CODIGO_FORNECEDOR").isNull()) {
        db::Query f(DataBaseName());
        f.sql().setText(QStringLiteral("SELECT SITUACAO, ID_ENTIDADE FROM ZELTA_MAT.FORNECEDOR WHERE CODIGO_FORNECEDOR = :F"));
        f.open({{QStringLiteral("F"), F(d, "CODIGO_FORNECEDOR").value()}});
        if (!f.isEmpty()) {
            if (f.field(0).asString() == QLatin1String("I"))
                Recusa(QStringLiteral("ATENÇÃO: Este fornecedor está inativo !"), ui::mtError);
            // The supplier can be active in its own table while its entity is not, so both are
            // tested. A supplier without an entity passes this second test.
            if (!f.field(1).isNull() && !EntidadeAtiva(f.field(1).asFloat()))
                Recusa(QStringLiteral("Atenção! Esse Fornecedor encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! "),
                       ui::mtError);
        }
    }
    // A contract title needs an ordinary contract only when both exchange-contract fields are
    // empty or zero; either of them being filled skips this whole block.
    if (F(d, "ORIGEM").asString() == QLatin1String("T") && F(d, "CONTRATO_CAMBIO").asInteger() == 0 &&
        F(d, "ID_CONTRATO_CAMBIO").asInteger() == 0) {
        if (F(d, "ID_CONTRATO").asInteger() == 0) Recusa(QStringLiteral("É necessário informar o contrato !"), ui::mtWarning);
        // The contract must be of type FO, DP or CG and either name no supplier or name this one.
        // A contract of another type therefore gets the same refusal as one of another supplier.
        const QVariant n = db::Query::scalar(QStringLiteral(R"(SELECT /*PRG #4043*/ COUNT(*)
  FROM ZELTA_FIN.CONTRATO C, ZELTA_FIN.TIPO_CONTRATO T
 WHERE C.ID_CONTRATO = :CONTRATO AND T.ID_TIPO_CONTRATO = C.ID_TIPO_CONTRATO AND T.TIPO IN ('FO', 'DP', 'CG')
   AND (C.CODIGO_FORNECEDOR IS NULL OR C.CODIGO_FORNECEDOR = :FORNECEDOR))"),
                                             {{QStringLiteral("CONTRATO"), F(d, "ID_CONTRATO").value()},
                                              {QStringLiteral("FORNECEDOR"), F(d, "CODIGO_FORNECEDOR").value()}}, 0);
        if (n.toInt() == 0) Recusa(QStringLiteral("Este contrato não pertence a este fornecedor !"), ui::mtWarning);
    }
    // The rebate is taken from the first value of Q_Ocorrencias for this title whenever a store
    // gets this far, so an amount typed into ABATIMENTO is replaced.
    Q_Ocorrencias.open({{QStringLiteral("SEQUENCIAL_TITULO_PAGAR"), F(d, "SEQUENCIAL_TITULO_PAGAR").value()}});
    F(d, "ABATIMENTO").setAsDecimal(core::Decimal::fromVariant(Q_Ocorrencias.firstValue(0)));
    // The same query serves both companies, so its result has to be read before it is opened again
    // for the collection company. Zero as the first value means refusal.
    Q_ValidaEmpresa.open({{QStringLiteral("CODIGO_EMPRESA"), F(d, "CODIGO_EMPRESA").value()}});
    if (Q_ValidaEmpresa.firstValue(0).toInt() == 0)
        Recusa(QStringLiteral("Empresa não permitida para este usuário! "), ui::mtError);
    Q_ValidaEmpresa.open({{QStringLiteral("CODIGO_EMPRESA"), F(d, "CODIGO_EMPRESA_LOCAL").value()}});
    if (Q_ValidaEmpresa.firstValue(0).toInt() == 0)
        Recusa(QStringLiteral("Local de Cobrança não permitido para este usuário! "), ui::mtError);
    if (!F(d, "DESCONTO").asDecimal().isZero() && F(d, "DATA_DESCONTO").isNull()) {
        // Recusa is not used here because the focus has to move to the date field between the
        // message and the abort.
        ui::Dialogs::messageDlg(QStringLiteral("Foi informado Desconto para este Título mas não foi informado a Data Limite do "
                                               "Desconto. Por favor, verifique!"),
                                ui::mtError, ui::mbOK);
        if (det) FocaControle(det->DBDateEdit4);
        abort();
    }
    const QVariant permitida = db::Query::scalar(
        QStringLiteral("SELECT COUNT(*) FROM ZELTA_FIN.ESPECIE_TITULO_USUARIO WHERE ID_ESPECIE_TITULO = :E AND USUARIO = :U"),
        {{QStringLiteral("E"), F(d, "SEQUENCIAL_ESPECIE_TITULO").value()}, {QStringLiteral("U"), UsuarioAtual().trimmed().toUpper()}});
    if (permitida.toInt() == 0) {
        ui::Dialogs::messageDlg(QStringLiteral("Espécie de título não permitida para o usuário! Por favor, verifique!"),
                                ui::mtError, ui::mbOK);
        if (det) FocaControle(det->DBEdit15);
        abort();
    }
    // Works on Q_TituloPagar itself, not on the dataset passed to this handler.
    AjustaTipoDesconto();
    // ValidaDataEmissao has already shown its own message when it returns false, so the store just
    // ends.
    if (!ValidaDataEmissao(d)) abort();
    if (F(d, "CODIGO_FAVORECIDO").asFloat() <= 0) {
        // Clearing the favoured party only clears its account, approved title or not.
        F(d, "ID_CONTA_CORRENTE_ENTIDADE").clear();
        return;
    }
    // Several accounts may link the supplier to the favoured party; MIN picks the lowest key, 12
    // out of 12 and 31. With no such account it yields null, and the field is emptied.
    F(d, "ID_CONTA_CORRENTE_ENTIDADE").setValue(db::Query::scalar(QStringLiteral(R"(SELECT MIN(CC.ID_CONTA_CORRENTE_ENTIDADE)
  FROM ZELTA_FIN.CONTA_CORRENTE_ENTIDADE CC, ZELTA_MAT.FORNECEDOR F, ZELTA_MAT.FORNECEDOR FAV
 WHERE F.CODIGO_FORNECEDOR = :FORNECEDOR AND FAV.CODIGO_FORNECEDOR = :FAVORECIDO
   AND CC.ID_ENTIDADE = F.ID_ENTIDADE AND CC.ID_ENTIDADE_FAVORECIDO = FAV.ID_ENTIDADE)"),
        {{QStringLiteral("FORNECEDOR"), F(d, "CODIGO_FORNECEDOR").value()},
         {QStringLiteral("FAVORECIDO"), F(d, "CODIGO_FAVORECIDO").value()}}));
    // Only an edit has an earlier favoured party to compare with, so a new title ends here.
    if (d.state() != db::State::Edit) return;
    const db::Field& fav = F(d, "CODIGO_FAVORECIDO");
    // Compared as text, so the same code held as an integer and as a floating number, 15 in both,
    // does not count as a change.
    if (fav.value().toString() == fav.oldValue().toString()) return;
    // The status comes from the table rather than from the row, so an approval given after the row
    // was loaded still blocks the change.
    const QVariant situacao = db::Query::scalar(
        QStringLiteral("SELECT SITUACAO_APROVACAO FROM ZELTA_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = :CHAVE"),
        {{QStringLiteral("CHAVE"), F(d, "SEQUENCIAL_TITULO_PAGAR").value()}});
    if (situacao.toString() == QLatin1String("A"))
        Recusa(QStringLiteral("Atenção! O Favorecido não pode ser alterado com o Título Aprovado, caso necessário desfaça o "
                              "processo de aprovação!"),
               ui::mtError);
}

void TF_Titulo_Pagar::Q_TituloPagarAfterPost(db::DataSet& d) {
    TF_Titulo_Pagar_Detalhe* det = F_Titulo_Pagar_Detalhe;
    // What follows a store belongs to the detail window; without it nothing more is done.
    if (!det) return;
    det->GeraCustoTituloPagar();
    // With data replication switched on, the company can no longer be changed in the window once a
    // title with a company has been stored.
    if (LeConfiguracao(QStringLiteral("utiliza_replicacao_dados")).toInt() == 1 && !F(d, "CODIGO_EMPRESA").isNull()) {
        ui::applyLook(det->DBEdit20, ui::Look::ReadOnly);
        det->b_Empresa->setEnabled(false);
    }
    det->AjustaItensOrigem();
}

void TF_Titulo_Pagar::Q_TituloPagarBeforeDelete(db::DataSet& d) {
    const QString origem = F(d, "ORIGEM").asString();
    // Origins M, T, A and O are refused unless v_origem is "O". A title of origin "D" or "C"
    // passes on to the approval checks.
    if (v_origem != QLatin1String("O") &&
        (origem == QLatin1String("M") || origem == QLatin1String("T") || origem == QLatin1String("A") || origem == QLatin1String("O")))
        Recusa(QStringLiteral("Atenção! Só é permitido excluir Títulos de Origem Notas de Entrada, Contratos, Adiantamentos e "
                              "Conversão por suas respectivas Telas!"),
               ui::mtInformation);
    if (LeConfiguracao(QStringLiteral("APROVACAO_PAGAMENTO")).toInt() != 1) return;
    // Counts the title's rows of one kind in the approval table, instead of reading the single
    // status kept in the title.
    auto conta = [&d](const char* tipo) {
        return db::Query::scalar(QStringLiteral("SELECT COUNT(*) FROM ZELTA_FIN.TITULO_PAGAR_APROVACAO "
                                                "WHERE SEQUENCIAL_TITULO_PAGAR = :CHAVE AND TIPO = :TIPO"),
                                 {{QStringLiteral("CHAVE"), F(d, "SEQUENCIAL_TITULO_PAGAR").value()},
                                  {QStringLiteral("TIPO"), QString::fromLatin1(tipo)}})
            .toInt();
    };
    // The order decides the message: a title with both "A" and "V" rows is reported as approved.
    if (conta("A") > 0) Recusa(QStringLiteral("Atenção! Não é permitido excluir um título já aprovado!"), ui::mtInformation);
    if (conta("V") > 0) Recusa(QStringLiteral("Atenção! Não é permitido excluir um título já vistado!"), ui::mtInformation);
    if (conta("R") > 0) Recusa(QStringLiteral("Atenção! Não é permitido excluir um título reprovado!"), ui::mtInformation);
}

int TF_Titulo_Pagar::DiasEmissaoTituloAvulso() {
    // A missing parameter reads as 0, which switches the emission window off in
    // habilitarDataEmissao.
    return db::Query::scalar(QStringLiteral("SELECT VALOR_N FROM ZELTA_FIS.PARAMETRO_CONTABIL WHERE NOME = 'p$dias_emissao_titulo_avulso'"),
                             {}, 0)
        .toInt();
}

bool TF_Titulo_Pagar::habilitarDataEmissao(db::DataSet& d) {
    // The parameter is queried last, so an edit or a title of another origin costs no query.
    return d.state() == db::State::Insert && F(d, "ORIGEM").asString().startsWith(u'D') && DiasEmissaoTituloAvulso() > 0;
}

bool TF_Titulo_Pagar::ValidaDataEmissao(db::DataSet& d) {
    // Where the window does not apply the date is accepted as it is, so an edit of an old title is
    // not held up by its emission date.
    if (!habilitarDataEmissao(d)) return true;
    const int n = DiasEmissaoTituloAvulso();
    const QDate hoje = QDate::currentDate();
    // Both ends are included. With 5 days and today the 20th, the 15th to the 20th are accepted,
    // while the 14th and the 21st are refused.
    const QDate primeira = hoje.addDays(-n);
    const QDate emissao = F(d, "DATA_EMISSAO").asDateTime().date();
    if (emissao.isValid() && emissao >= primeira && emissao <= hoje) {
        if (F_Titulo_Pagar_Detalhe) {
            // Once the date has been accepted it is locked in the detail window.
            F_Titulo_Pagar_Detalhe->DBDateEdit1->setEnabled(false);
            ui::applyLook(F_Titulo_Pagar_Detalhe->DBDateEdit1, ui::Look::Disabled);
        }
        return true;
    }
    const QString curta = QStringLiteral("dd/mm/yyyy");
    ui::Dialogs::messageBox(QStringLiteral("Data de Emissão não permitida!\n Informe uma data entre %1 e %2")
                                .arg(core::formatDateTime(curta, primeira), core::formatDateTime(curta, hoje)),
                            QStringLiteral("Atenção"), ui::MB_ICONWARNING);
    return false;
}

void TF_Titulo_Pagar::AjustaTipoDesconto() {
    // Anything other than "%", an empty description included, is stored as "V".
    const bool perc = Q_TituloPagar.fieldByName("DESC_TIPO_DESCONTO").asString() == QLatin1String("%");
    Q_TituloPagar.fieldByName("TIPO_DESCONTO").setAsString(perc ? QStringLiteral("P") : QStringLiteral("V"));
}

void TF_Titulo_Pagar::Registra_Log_Zelta(QString& Log, const QString& Action, const QString& Form) {
    // Only the value 0 switches this audit on (any other value leaves the text in place).
    const QVariant ativa = LeConfiguracao(QStringLiteral("ativa_log_auditoria"));
    // Returning here leaves Log untouched, and a null setting counts as off just as a non-zero one
    // does.
    if (ativa.isNull() || ativa.toInt() != 0) return;
    db::Query q(DataBaseName());
    // USER is the database login of the session, not UsuarioAtual(). The COMMIT ends that
    // session's whole transaction, so other work pending in it becomes permanent along with the
    // audit row.
    q.sql().setText(QStringLiteral(R"(BEGIN
  INSERT INTO ZELTA.LOG_ZELTA (USUARIO, DATA, FORM, ACTION, OBSERVACAO) VALUES (USER, SYSDATE, :FORM, :ACAO, :TEXTO);
  COMMIT;
EXCEPTION
  WHEN OTHERS THEN NULL;
END;)"));
    q.paramByName(QStringLiteral("FORM")).setAsString(Form);
    q.paramByName(QStringLiteral("ACAO")).setAsString(Action);
    q.paramByName(QStringLiteral("TEXTO")).setAsString(Log);
    try {
        q.execSql();
    } catch (const std::exception&) {
        // The audit never stops the clerk's work; the block already swallows the server's errors.
    }
    // Cleared even when the insert failed, so the same text is not sent a second time.
    Log.clear();
}

QString TF_Titulo_Pagar::TextoLogAlteracao() {
    db::DataSet& d = Q_TituloPagar;
    return QStringLiteral("Chave: %1; Emissao: %2; Vencimento: %3; Valor: %4; Baixa: %5; Valor Pago: %6; Local de cobrança: %7")
        .arg(F(d, "SEQUENCIAL_TITULO_PAGAR").asString(), DataCurta(F(d, "DATA_EMISSAO")), DataCurta(F(d, "DATA_VENCIMENTO")),
             Valor(F(d, "VALOR")), DataCurta(F(d, "DATA_BAIXA")), Valor(F(d, "VALOR_PAGO")), F(d, "CODIGO_EMPRESA_LOCAL").asString());
}

// Reads the current row of Q_TituloPagar, so the text has to be built while the title to be
// deleted is still the current one.
QString TF_Titulo_Pagar::TextoLogExclusao() {
    db::DataSet& d = Q_TituloPagar;
    // All values go into one arg call, which replaces the markers in a single pass; a title number
    // that itself contains "%2" is left as it is.
    return QStringLiteral("Número: %1; Emissao: %2; Vencimento: %3; Valor: %4; Baixa: %5; Valor Pago: %6")
        .arg(F(d, "NUMERO_TITULO").asString(), DataCurta(F(d, "DATA_EMISSAO")), DataCurta(F(d, "DATA_VENCIMENTO")),
             Valor(F(d, "VALOR")), DataCurta(F(d, "DATA_BAIXA")), Valor(F(d, "VALOR_PAGO")));
}

} // namespace zelta
