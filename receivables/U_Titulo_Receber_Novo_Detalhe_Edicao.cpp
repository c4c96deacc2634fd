// The receivable-title window: which fields may be edited by state, origin,
// right and configuration, and the exit checks of the header fields.
#include "frame/U_ZELTA.h"
#include "frame/U_ZELTA_Tela.h"
#include "platform/core/Exception.h"
#include "platform/db/Query.h"
#include "platform/ui/Colors.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ToolBar.h"
#include "receivables/U_Titulo_Receber_Novo.h"
#include "receivables/NotaFaturadaAberta.h"
#include "receivables/U_Titulo_Receber_Novo_Detalhe.h"

#include <QLabel>

namespace zelta {

namespace {

// Editable: enabled, writable and white; locked: read-only and grey, still
// focusable so the clerk can read and copy the value.
void Edita(QWidget* w, bool editavel) {
    if (!w) return;
    w->setEnabled(true);
    if (auto* e = qobject_cast<ui::DBEdit*>(w)) e->setDataReadOnly(!editavel);
    if (auto* d = dynamic_cast<ui::DataControl*>(w)) d->dataLink().setReadOnly(!editavel);
    ui::applyLook(w, editavel ? ui::Look::Editable : ui::Look::ReadOnly);
}

void Edita(std::initializer_list<QWidget*> ws, bool editavel) {
    for (QWidget* w : ws) Edita(w, editavel);
}

void Habilita(std::initializer_list<ui::SpeedButton*> bs, bool sim) {
    for (ui::SpeedButton* b : bs)
        if (b) b->setEnabled(sim);
}

bool Vazio(const db::Field& f) { return f.isNull() || f.asString().trimmed().isEmpty(); }

} // namespace

bool TF_Titulo_Receber_Novo_Detalhe::EmEdicao() const {
    const db::State s = browse_->Q_Titulo_Receber.state();
    return s == db::State::Edit || s == db::State::Insert;
}

void TF_Titulo_Receber_Novo_Detalhe::AplicaReplicacaoEmpresa() {
    const bool replica = LeConfiguracao(QStringLiteral("utiliza_replicacao_dados")).toInt() == 1;
    Edita(DBEdit30, !replica);
    b_empresa->setEnabled(!replica);
}

bool TF_Titulo_Receber_Novo_Detalhe::UsuarioAlteraTitulo() const {
    return db::Query::scalar(QStringLiteral("SELECT ALTERAR_TITULO FROM ZELTA_RH.FUNCIONARIO WHERE USERNAME = :U"),
                             {{QStringLiteral("U"), UsuarioAtual()}}, QString())
               .toString()
               .trimmed() == QLatin1String("1");
}

void TF_Titulo_Receber_Novo_Detalhe::HabilitaEdicaoTitulo(bool flag) {
    if (flag) {
        Habilita(
            {b_banco, b_Especie_Cobranca, b_empresa, B_Especie, b_representante, b_empenho, b_indice, b_objeto_custo},
            true);
        const bool adiantamento = browse_->AdiantamentoFornecedorDetalhe;
        b_cliente->setEnabled(!adiantamento);
        Edita(DBEdit2, !adiantamento);
        Edita(
            {DBEdit8, DBEdit27, DBEditMulta, DBEditMora, DBEdit7, DBEditDespesas, DBEdit30, DBEdit12, DBEdit1, DBEdit16,
             DBEdit3, DBEdit15, DBEdit4, DBEdit13, ZozazoDBDateTimeEdit1, ZozazoDBDateTimeEdit2, ZozazoDBDateTimeEdit3},
            true);
        return;
    }
    Edita({DBEdit1, DBEdit16, DBEdit2, DBEdit3, DBEdit15}, false);
    Edita(DBEdit27, true);
    HabilitaControle(DBEdit13, false);
    Edita({ZozazoDBDateTimeEdit1, ZozazoDBDateTimeEdit2, ZozazoDBDateTimeEdit3}, false);
    Habilita({b_representante, b_cliente, b_empenho, b_indice, b_objeto_custo}, false);
    AplicaReplicacaoEmpresa();
    // While billing's invoice detail window exists the value of its titles may be corrected.
    Edita(DBEdit4, zelta::DetalheNotaFaturadaAberto());
    Reabre(Q_Parametros, {{QStringLiteral("CODIGO_EMPRESA"), campo("CODIGO_EMPRESA").value()}});
    const bool semEspeciePadrao =
        Q_Parametros.isEmpty() || Q_Parametros.fieldByName("CODIGO_ESPECIE_COBRANCA").asInteger() == 0;
    if (semEspeciePadrao) {
        const bool importado = campo("ORIGEM").asString() == QLatin1String("F") && !campo("DATA_INTEGRACAO").isNull() &&
                               !campo("NUMERO_RECNO_DATAFLEX").isNull();
        Edita({DBEditMora, DBEdit8}, importado);
        b_Especie_Cobranca->setEnabled(importado);
        if (importado) {
            Edita({DBEdit2, DBEdit16}, true);
            Habilita({b_cliente, b_representante}, true);
        }
    }
}

void TF_Titulo_Receber_Novo_Detalhe::AplicaRegrasEdicao() {
    const QString origem = campo("ORIGEM").asString();
    // 1.
    if (Inserindo()) {
        HabilitaEdicaoTitulo(true);
    } else if (!browse_->consulta) {
        // 2.
        if (origem == QLatin1String("F") || origem == QLatin1String("M")) {
            HabilitaEdicaoTitulo(false);
        } else if (origem == QLatin1String("P")) {
            Edita({DBEdit12, DBEdit1, DBEdit16, DBEdit3, DBEdit15, DBEdit13, DBEdit4, DBEditMora, DBEdit8}, true);
            Edita(DBEdit2, false);
            Edita({ZozazoDBDateTimeEdit1, ZozazoDBDateTimeEdit2, ZozazoDBDateTimeEdit3}, true);
            Habilita({B_Especie, b_Especie_Cobranca, b_representante, b_empenho, b_indice, b_objeto_custo}, true);
            b_cliente->setEnabled(false);
            // 3.
            AplicaReplicacaoEmpresa();
        } else {
            const bool pode = UsuarioAlteraTitulo();
            Edita({DBEdit1, DBEdit16, DBEdit2, DBEdit3, DBEdit15, DBEdit13, DBEdit4, DBEditMora, DBEdit8}, pode);
            Edita({ZozazoDBDateTimeEdit1, ZozazoDBDateTimeEdit2, ZozazoDBDateTimeEdit3}, pode);
            Habilita({b_Especie_Cobranca, b_representante, b_cliente, b_empenho, b_indice, b_objeto_custo}, pode);
            if (pode) {
                Edita(DBEdit12, true);
                B_Especie->setEnabled(true);
            }
            AplicaReplicacaoEmpresa();
        }
    }
    // 4. A title brought from the earlier system may get its number typed again.
    if (LeConfiguracao(QStringLiteral("CALCULO_FATURAMENTO")).toString() == QLatin1String("METODO_C") &&
        !browse_->consulta) {
        db::Query lido(DataBaseName(), QStringLiteral("Q_OrigemIntegracao"));
        lido.open(QStringLiteral("SELECT NUMERO_RECNO_DATAFLEX, DATA_INTEGRACAO, ORIGEM FROM ZELTA_FIN.TITULO_RECEBER "
                                 "WHERE SEQUENCIAL_TITULO_RECEBER = :T"),
                  {{QStringLiteral("T"), campo("SEQUENCIAL_TITULO_RECEBER").value()}});
        if (!lido.isEmpty() && (!lido.fieldByName("NUMERO_RECNO_DATAFLEX").isNull() ||
                                (!lido.fieldByName("DATA_INTEGRACAO").isNull() &&
                                 lido.fieldByName("ORIGEM").asString() == QLatin1String("F"))))
            Edita(DBEdit1, true);
    }
    AplicaRegraBanco();
    // 5.
    if (origem == QLatin1String("D")) {
        const bool emitente =
            LeConfiguracao(QStringLiteral("UTILIZA_EMITENTE_TITULO")).toInt() != 0 && !browse_->consulta;
        HabilitaControle(DBEdit14, emitente);
        b_emitente->setEnabled(emitente);
    }
}

void TF_Titulo_Receber_Novo_Detalhe::ZozazoDBRadioGroup1Change() {
    ConfiguraAprovacao();
    const QString origem = campo("ORIGEM").asString();
    const bool usaEmitente = LeConfiguracao(QStringLiteral("UTILIZA_EMITENTE_TITULO")).toInt() != 0;
    if (origem == QLatin1String("P") && EmEdicao()) campo("CODIGO_CLIENTE").clear();
    const bool emitente = origem == QLatin1String("F") || origem == QLatin1String("P") || usaEmitente;
    for (QWidget* w : std::initializer_list<QWidget*>{DBEdit2, DBEdit3, DBEdit27}) HabilitaControle(w, true);
    HabilitaControle(DBEdit14, emitente);
    b_emitente->setEnabled(emitente);
    const bool documento = origem == QLatin1String("F");
    lbDocumentoOrigem->setVisible(documento);
    if (auto* t = findChild<QWidget*>(QStringLiteral("DBTextDocumentoOrigem"))) t->setVisible(documento);
    HabilitaControle(DBEdit17, DBEdit27->isEnabled());
    b_conta_corrente->setEnabled(DBEdit17->isEnabled());
}

void TF_Titulo_Receber_Novo_Detalhe::ZozazoDBDateTimeEdit2Exit() {
    if (!Inserindo() && gerou_parcela != 1) return;
    campo("DATA_VENCIMENTO").setValue(campo("DATA_VENCIMENTO_ORIGINAL").value());
    ZozazoDBDateTimeEdit3->setEnabled(false);
    if (DBEdit13->isEnabled() && DBEdit13->isVisible()) FocaControle(DBEdit13);
}

// --- Exit checks of the header ----------------------------------------------------------

QVariant TF_Titulo_Receber_Novo_Detalhe::ValidaCliente(db::Field& codigo, const char* nomeCampo, QWidget* edit,
                                                       const QString& papel, bool exigeCadastro) {
    db::Query c(DataBaseName(), QStringLiteral("Q_ClienteTitulo"));
    c.open(QStringLiteral(
               "SELECT C.RAZAO_SOCIAL, C.CGC, C.ID_ENTIDADE FROM ZELTA_FIN.CLIENTE C WHERE C.CODIGO_CLIENTE = :C"),
           {{QStringLiteral("C"), codigo.value()}});
    if (c.isEmpty() || c.fieldByName("ID_ENTIDADE").isNull()) {
        campo(nomeCampo).clear();
        if (!exigeCadastro) return {};
        // A code naming no customer is refused here rather than failing later.
        ui::Dialogs::messageDlg(QStringLiteral("Atenção! Código %1 não corresponde a um %2 cadastrado.")
                                    .arg(codigo.asString(), papel.toLower()),
                                ui::mtError, ui::mbOK);
        FocaControle(edit);
        zelta::abort();
    }
    campo(nomeCampo).setValue(c.fieldByName("RAZAO_SOCIAL").value());
    if (EntidadeAtiva(c.fieldByName("ID_ENTIDADE").asFloat()) == 0) {
        ui::Dialogs::messageDlg(
            QStringLiteral("Atenção! Esse %1 encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! ")
                .arg(papel),
            ui::mtError, ui::mbOK);
        FocaControle(edit);
        zelta::abort();
    }
    return c.fieldByName("CGC").value();
}

void TF_Titulo_Receber_Novo_Detalhe::DBEdit2Exit() {
    if (!EmEdicao() || Vazio(campo("CODIGO_CLIENTE"))) return;
    lbCNPJ->setText(
        ValidaCliente(campo("CODIGO_CLIENTE"), "RAZAO_SOCIAL_CLIENTE", DBEdit2, QStringLiteral("Cliente"), true)
            .toString());
    const db::Field& cedente = campo("CODIGO_CEDENTE");
    if (cedente.isNull() || cedente.asFloat() == 0) {
        campo("CODIGO_CEDENTE").setValue(campo("CODIGO_CLIENTE").value());
        edtCedenteExit();
    }
}

void TF_Titulo_Receber_Novo_Detalhe::edtCedenteExit() {
    if (!EmEdicao() || Vazio(campo("CODIGO_CEDENTE"))) return;
    ValidaCliente(campo("CODIGO_CEDENTE"), "RAZAO_SOCIAL_CEDENTE", edtCedente, QStringLiteral("Cedente"), true);
}

void TF_Titulo_Receber_Novo_Detalhe::DBEdit14Exit() {
    if (!EmEdicao() || Vazio(campo("CODIGO_CLIENTE_EMITENTE"))) return;
    ValidaCliente(campo("CODIGO_CLIENTE_EMITENTE"), "EMITENTE", DBEdit14, QStringLiteral("Emitente"), false);
}

void TF_Titulo_Receber_Novo_Detalhe::DBEdit16Exit() {
    if (!EmEdicao() || Vazio(campo("CODIGO_REPRESENTANTE"))) return;
    db::Query r(DataBaseName(), QStringLiteral("Q_RepresentanteTitulo"));
    r.open(QStringLiteral("SELECT E.RAZAO_SOCIAL, R.ID_ENTIDADE FROM ZELTA_FIN.REPRESENTANTE R, ZELTA_VEN.V_ENTIDADE E "
                          "WHERE E.ID_ENTIDADE = R.ID_ENTIDADE AND R.CODIGO_REPRESENTANTE = :R"),
           {{QStringLiteral("R"), campo("CODIGO_REPRESENTANTE").value()}});
    campo("RAZAO_SOCIAL_REPRESENTANTE")
        .setValue(r.isEmpty() ? QVariant() : r.fieldByName("RAZAO_SOCIAL").value());
    if (!r.isEmpty() && EntidadeAtiva(r.fieldByName("ID_ENTIDADE").asFloat()) == 0) {
        ui::Dialogs::messageDlg(
            QStringLiteral(
                "Atenção! Esse Agente encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! "),
            ui::mtError, ui::mbOK);
        FocaControle(DBEdit16);
        zelta::abort();
    }
}

void TF_Titulo_Receber_Novo_Detalhe::DBEdit15Exit() {
    if (!EmEdicao() || Vazio(campo("CODIGO_OBJETO_CUSTO"))) return;
    db::Query o(DataBaseName(), QStringLiteral("Q_ObjetoCusto"));
    o.open(QStringLiteral("SELECT DESCRICAO, ATIVO FROM ZELTA_GER.OBJETO_CUSTO WHERE CODIGO_OBJETO_CUSTO = :O"),
           {{QStringLiteral("O"), campo("CODIGO_OBJETO_CUSTO").value()}});
    campo("DESCRICAO_OBJETO_CUSTO").setValue(o.isEmpty() ? QVariant() : o.fieldByName("DESCRICAO").value());
    if (!o.isEmpty() && o.fieldByName("ATIVO").asInteger() == 0) {
        ui::Dialogs::messageDlg(QStringLiteral("Objeto de Custo Desativado!!"), ui::mtWarning, ui::mbOK);
        FocaControle(DBEdit15);
        zelta::abort();
    }
}

void TF_Titulo_Receber_Novo_Detalhe::verifica_conta_contabil() {
    db::Query q(DataBaseName(), QStringLiteral("Q_ContaContabil"));
    q.open(QStringLiteral(
               "SELECT CC.POSSUI_CENTRO_CUSTO, "
               "(SELECT COUNT(*) FROM ZELTA_FIS.CONTA_CONTABIL_OBJETO_CUSTO O WHERE O.CODIGO_CONTA_CONTABIL = "
               "CC.CODIGO_CONTA_CONTABIL) "
               "POSSUI_OBJETO_CUSTO, "
               "(SELECT MIN(O.CODIGO_OBJETO_CUSTO) FROM ZELTA_FIS.CONTA_CONTABIL_OBJETO_CUSTO O "
               "WHERE O.CODIGO_CONTA_CONTABIL = CC.CODIGO_CONTA_CONTABIL HAVING COUNT(*) = 1) CODIGO_OBJETO_CUSTO, "
               "CC.CODIGO_CONTA_CONTABIL, CC.CONTA FROM ZELTA_GER.EMPENHO E, ZELTA_FIS.CONTA_CONTABIL CC "
               "WHERE CC.CONTA = E.CODIGO_EMPENHO AND E.CODIGO_EMPENHO = :EMPENHO AND (CC.CODIGO_EMPRESA = "
               ":CODIGO_EMPRESA "
               "OR CC.CODIGO_EMPRESA IN (SELECT F.CODIGO_EMPRESA FROM ZELTA_FIS.FILIAL F WHERE F.CODIGO_EMPRESA_FILIAL "
               "= :CODIGO_EMPRESA))"),
           {{QStringLiteral("EMPENHO"), campo("CODIGO_EMPENHO").value()},
            {QStringLiteral("CODIGO_EMPRESA"), campo("CODIGO_EMPRESA").value()}});
    db::Query& t = browse_->Q_Titulo_Receber;
    if (t.state() == db::State::Browse) t.edit();
    const int centro = q.isEmpty() ? 0 : int(q.fieldByName("POSSUI_CENTRO_CUSTO").asInteger());
    const int objetos = q.isEmpty() ? 0 : int(q.fieldByName("POSSUI_OBJETO_CUSTO").asInteger());
    if (centro == 1 && objetos == 1) {
        const QVariant objeto = q.fieldByName("CODIGO_OBJETO_CUSTO").value();
        campo("CODIGO_OBJETO_CUSTO").setValue(objeto);
        campo("DESCRICAO_OBJETO_CUSTO")
            .setValue(db::Query::scalar(
                QStringLiteral("SELECT DESCRICAO FROM ZELTA_GER.OBJETO_CUSTO WHERE CODIGO_OBJETO_CUSTO = :O"),
                {{QStringLiteral("O"), objeto}}, QVariant()));
        b_objeto_custo->setEnabled(false);
        Edita(DBEdit15, false);
    } else if (centro != 0) {
        b_objeto_custo->setEnabled(true);
        Edita(DBEdit15, true);
    } else {
        campo("CODIGO_OBJETO_CUSTO").clear();
        campo("DESCRICAO_OBJETO_CUSTO").clear();
        b_objeto_custo->setEnabled(false);
        Edita(DBEdit15, false);
    }
}

void TF_Titulo_Receber_Novo_Detalhe::DBEdit3Exit() {
    if (!EmEdicao() || Vazio(campo("CODIGO_EMPENHO"))) return;
    const QVariant codigo = campo("CODIGO_EMPENHO").value();
    db::Query e(DataBaseName(), QStringLiteral("Q_Empenho"));
    e.open(QStringLiteral(
               "SELECT DESCRICAO, ATIVO, TIPO_EMPENHO_FINANCEIRO FROM ZELTA_GER.EMPENHO WHERE CODIGO_EMPENHO = :E"),
           {{QStringLiteral("E"), codigo}});
    campo("DESCRICAO_EMPENHO").setValue(e.isEmpty() ? QVariant() : e.fieldByName("DESCRICAO").value());
    if (plano_contas_unificado == 1) verifica_conta_contabil();
    auto recusa = [&](const QString& texto) {
        ui::Dialogs::messageDlg(texto, ui::mtWarning, ui::mbOK);
        FocaControle(DBEdit3);
        zelta::abort();
    };
    const bool ativo = !e.isEmpty() && e.fieldByName("ATIVO").asInteger() != 0;
    const bool financeiro = !e.isEmpty() && e.fieldByName("TIPO_EMPENHO_FINANCEIRO").asInteger() != 0;
    if (plano_contas_unificado != 0) {
        const int filhos =
            db::Query::scalar(
                QStringLiteral("SELECT ZELTA_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS(CC.CODIGO_CONTA_CONTABIL) "
                               "FROM ZELTA_FIS.CONTA_CONTABIL CC WHERE CC.CONTA = :E AND (CC.CODIGO_EMPRESA = :EMP "
                               "OR CC.CODIGO_EMPRESA IN (SELECT F.CODIGO_EMPRESA FROM ZELTA_FIS.FILIAL F "
                               "WHERE F.CODIGO_EMPRESA_FILIAL = :EMP))"),
                {{QStringLiteral("E"), codigo}, {QStringLiteral("EMP"), campo("CODIGO_EMPRESA").value()}}, 0)
                .toInt();
        if (filhos != 0)
            recusa(QStringLiteral("Não pode haver lançamentos para conta ") + campo("CODIGO_EMPENHO").asString() +
                   QStringLiteral(" porque ela não é do Ultimo Nível"));
        if (!ativo) recusa(QStringLiteral("Conta Contábil Desativada!!"));
        if (!financeiro) recusa(QStringLiteral("Conta Contábil não ativada para Financeiro!!"));
    } else {
        if (!ativo) recusa(QStringLiteral("Empenho Desativado!!"));
        if (!financeiro) recusa(QStringLiteral("Empenho não ativado para Financeiro!!"));
    }
}

} // namespace zelta
