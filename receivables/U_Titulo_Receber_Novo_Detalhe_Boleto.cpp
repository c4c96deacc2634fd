#include "receivables/U_Titulo_Receber_Novo_Detalhe_Boleto.h"

#include "frame/U_ZELTA.h"
#include "frame/U_ZELTA_Tela.h"
#include "platform/core/Exception.h"
#include "platform/db/Database.h"
#include "platform/db/Transaction.h"
#include "platform/ui/Colors.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ToolBar.h"
#include "receivables/U_BoletoAPI.h"
#include "receivables/U_EdocImpressaoBoleto.h"
#include "receivables/U_Titulo_Receber_Novo.h"
#include "receivables/U_Titulo_Receber_Novo_Detalhe.h"

#include <QButtonGroup>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QRadioButton>

namespace zelta {

namespace {

// The slip data of one open title as the slip service reads it; one row per
// invoice of its order and per collection instruction of its customer.
const char* const kSqlParametrosPlugBoleto = R"(SELECT /*PRG# 9070*/ DISTINCT TR.SEQUENCIAL_TITULO_RECEBER,
       NVL(DECODE(B.NUMERO_DOCUMENTO_BOLETO, 'P', TO_CHAR(P.NUMERO_PEDIDO), 'N', TO_CHAR(NF.NOTA_SAIDA)), TR.NUMERO_TITULO) NUMERO_TITULO,
       TO_CHAR(DECODE(:OPCAO_VALOR, 2, :DATA_BASE,
                      DECODE(E.IMPRESSAO_VENCIMENTO_FAT, 'O', TR.DATA_VENCIMENTO_ORIGINAL, TR.DATA_VENCIMENTO)), 'DD/MM/YYYY') DATA_VENCIMENTO,
       NVL(DECODE(:OPCAO_VALOR,
                  0, TR.VALOR,
                  1, ZELTA_FIN.PKG_TITULO_RECEBER.VALOR_ABERTO(TR.SEQUENCIAL_TITULO_RECEBER,
                         DECODE(NVL(TR.CODIGO_INDICE, 1), 1, SYSDATE, :DATA_BASE)),
                  ZELTA_FIN.PKG_TITULO_RECEBER.VALOR_ATUALIZADO(TR.SEQUENCIAL_TITULO_RECEBER, :DATA_BASE)), 0) VALOR,
       REPLACE(REPLACE(REPLACE(CLI.CGC, '.', ''), '/', ''), '-', '') CNPJ_CLIENTE,
       DECODE(TRIM(CLI.ENDERECO_COBRANCA || CLI.NUMERO_COBRANCA), NULL, CLI.ENDERECO || ' ' || CLI.NUMERO,
              CLI.ENDERECO_COBRANCA || ' ' || CLI.NUMERO_COBRANCA) ENDERECO,
       DECODE(TRIM(CLI.ENDERECO_COBRANCA || CLI.NUMERO_COBRANCA), NULL, CLI.BAIRRO, CLI.BAIRRO_COBRANCA) BAIRRO,
       ZELTA.SO_NUMERO(DECODE(TRIM(CLI.ENDERECO_COBRANCA || CLI.NUMERO_COBRANCA), NULL, CLI.CEP, CLI.CEP_COBRANCA)) CEP,
       CID.NOME CIDADE, CID.UF, CLI.RAZAO_SOCIAL NOME_CLIENTE,
       DECODE(EMP_CT.CEP, NULL, EMP.CEP || ' - ' || EMP.MUNICIPIO || ' - ' || EMP.UF,
              EMP_CT.CEP || ' - ' || EMP_CT.MUNICIPIO || ' - ' || EMP_CT.UF) COMPLEMENTO_CEDENTE,
       DECODE(TR.SEQ_CONTA_CORRESPONDENTE, NULL, B.LOCAL_PAGAMENTO, BC.LOCAL_PAGAMENTO) LOCAL_PAGAMENTO,
       CA.ACEITE_COBRANCA, CA.SEQUENCIAL_CONTA_CORRENTE SEQ_CONTA_CORRENTE_DEFAULT, CA.NUMERO_CONTA CONTA_CORRENTE_DEFAULT,
       CA.DIGITO DIGITO_CONTA_CORRENTE_DEFAULT, NVL(CD.TIPO_IMPRESSAO_PLUGBOLETO, 0) TIPO_IMPRESSAO_PLUGBOLETO,
       B.CODIGO_BANCO, TR.ID_ESPECIE_COBRANCA, E.MULTA, CART.DIAS_PROTESTO,
       TO_CHAR(TR.DATA_EMISSAO, 'DD/MM/YYYY') DATA_EMISSAO, TR.NUMERO_TITULO_BANCO, TR.DESCONTO, TR.DATA_DESCONTO,
       TR.ID_INTEGRACAO_PLUGBOLETO, EMP.EMAIL_FINANCEIRO, 'Brasil' SacadoEnderecoPais,
       ROUND(TR.VALOR * NVL(TR.MULTA, 0) / 100, 2) VALOR_MULTA,
       NVL((SELECT SUM(DECODE(IC.TIPO_MODIFICACAO, 'S', -1, 1) *
                       TO_NUMBER(NVL(REPLACE(REPLACE(IT.COMPLEMENTO, '.', ','), ' ', ''), '0')))
              FROM ZELTA_FIN.INSTRUCAO_TITULO IT, ZELTA_FIN.INSTRUCAO_COBRANCA IC
             WHERE IT.SEQUENCIAL_TITULO_RECEBER = TR.SEQUENCIAL_TITULO_RECEBER
               AND IC.ID_INSTRUCAO_COBRANCA = IT.ID_INSTRUCAO_COBRANCA
               AND IC.CAMPO_MODIFICACAO = 'A' AND IC.TIPO_COMPLEMENTO = 'N'
               AND NOT EXISTS (SELECT 1 FROM ZELTA_FIN.INSTRUCAO_BANCO IB
                                WHERE IB.ID_INSTRUCAO_COBRANCA = IC.ID_INSTRUCAO_COBRANCA
                                  AND IB.CODIGO_BANCO = B.CODIGO_BANCO AND NVL(IB.NAO_ENVIAR, 0) = 1)), 0) DESCONTO_ABATIMENTO,
       INS.COMPLEMENTO
  FROM ZELTA_FIN.TITULO_RECEBER TR
  JOIN ZELTA_FIN.CLIENTE CLI ON CLI.CODIGO_CLIENTE = TR.CODIGO_CLIENTE
  LEFT JOIN ZELTA_FIN.CEP CP ON CP.CEP = CLI.CEP
  LEFT JOIN ZELTA_FIN.CIDADE CID ON CID.CODIGO_CIDADE = CP.CODIGO_CIDADE
  LEFT JOIN ZELTA_FIN.ESPECIE_COBRANCA E ON E.ID_ESPECIE_COBRANCA = TR.ID_ESPECIE_COBRANCA
  LEFT JOIN ZELTA_FIN.CARTEIRA CART ON CART.CODIGO_CARTEIRA = E.CODIGO_CARTEIRA
  JOIN ZELTA_FIS.EMPRESA EMP ON EMP.CODIGO_EMPRESA = TR.CODIGO_EMPRESA
  JOIN ZELTA_FIN.BANCO B ON B.CODIGO_BANCO = TR.CODIGO_BANCO
  LEFT JOIN ZELTA_FIN.CONTA_CORRENTE CD ON CD.SEQUENCIAL_CONTA_CORRENTE = B.SEQUENCIAL_CONTA_CORRENTE
  LEFT JOIN ZELTA_FIN.CONTA_CORRENTE CA ON CA.SEQUENCIAL_CONTA_CORRENTE = NVL(TR.SEQUENCIAL_CONTA_CORRENTE, B.SEQUENCIAL_CONTA_CORRENTE)
  LEFT JOIN ZELTA_FIS.EMPRESA EMP_CT ON EMP_CT.CODIGO_EMPRESA = CA.CODIGO_EMPRESA
  LEFT JOIN ZELTA_FIN.CONTA_CORRENTE CTC ON CTC.SEQUENCIAL_CONTA_CORRENTE = TR.SEQ_CONTA_CORRESPONDENTE
  LEFT JOIN ZELTA_FIN.BANCO BC ON BC.CODIGO_BANCO = CTC.CODIGO_BANCO
  LEFT JOIN ZELTA_FIN.INSTRUCAO_CLIENTE INS ON INS.CODIGO_CLIENTE = CLI.CODIGO_CLIENTE
  LEFT JOIN ZELTA_FIN.RELACIONAMENTO_TITULO_RECEBER R ON R.SEQUENCIAL_TITULO_RECEBER = TR.SEQUENCIAL_TITULO_RECEBER
  LEFT JOIN ZELTA_MAT.NOTA_SAIDA NF ON NF.SEQUENCIAL_NOTA_SAIDA = NVL(R.SEQUENCIAL_NOTA_SAIDA, TR.SEQUENCIAL_NOTA_SAIDA)
  LEFT JOIN ZELTA_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = R.SEQUENCIAL_PEDIDO
 WHERE TR.SEQUENCIAL_TITULO_RECEBER = :TITULO_RECEBER AND TR.DATA_BAIXA IS NULL)";

const char* const kSqlObsBanco =
    R"(SELECT /*PRG #4043*/ CASE WHEN NVL(CC.UTILIZA_OBSERVACAO_BOLETO, 0) = 1 THEN CC.OBSERVACAO_BOLETO
            ELSE (SELECT B.OBSERVACAO_BOLETO FROM ZELTA_FIN.BANCO B WHERE B.CODIGO_BANCO = :BANCO) END OBSERVACAO_BOLETO
  FROM DUAL LEFT JOIN ZELTA_FIN.CONTA_CORRENTE CC ON CC.SEQUENCIAL_CONTA_CORRENTE = :SEQUENCIAL_CONTA_CORRENTE)";

const QString kDataBase = QStringLiteral("ATENÇÃO: É necessário informar a Data Base. Por favor verifique.");

// The server's day at midnight.
QDate Hoje() { return DataHoraServidor().date(); }

void Aviso(const QString& texto, ui::MsgDlgType tipo) { ui::Dialogs::messageDlg(texto, tipo, ui::mbOK); }

} // namespace

TF_Titulo_Receber_Novo_Detalhe_Boleto::TF_Titulo_Receber_Novo_Detalhe_Boleto(TF_Titulo_Receber_Novo* browse,
                                                                             TF_Titulo_Receber_Novo_Detalhe* detalhe,
                                                                             QWidget* owner)
    : TF_Print_Form5(owner),
      qryParametrosFinanceiro(DataBaseName(), QStringLiteral("qryParametrosFinanceiro")),
      Q_Obs_Banco(DataBaseName(), QStringLiteral("Q_Obs_Banco")),
      Q_SolicitaPlugBoleto(DataBaseName(), QStringLiteral("Q_SolicitaPlugBoleto")),
      Q_ParametrosPlugBoleto(DataBaseName(), QStringLiteral("Q_ParametrosPlugBoleto")),
      browse_(browse),
      detalhe_(detalhe) {
    setObjectName(QStringLiteral("F_Titulo_Receber_Novo_Detalhe_Boleto"));
    setCaption(QStringLiteral("Impressão Boleto"));
    qryParametrosFinanceiro.sql().setText(QStringLiteral(
        "SELECT /*PRG #4043*/ P.ENVIAR_EMAIL_BOLETO FROM ZELTA_FIN.PARAMETROS P, ZELTA_FIN.TITULO_RECEBER T "
        "WHERE P.CODIGO_EMPRESA = T.CODIGO_EMPRESA AND T.SEQUENCIAL_TITULO_RECEBER = :sequencial_titulo_receber"));
    Q_Obs_Banco.sql().setText(QString::fromUtf8(kSqlObsBanco));
    Q_SolicitaPlugBoleto.sql().setText(QStringLiteral(
        "SELECT /*PRG #4043*/ SEQUENCIAL_TITULO_RECEBER, VALOR, ID_INTEGRACAO_PLUGBOLETO FROM ZELTA_FIN.TITULO_RECEBER "
        "WHERE SEQUENCIAL_TITULO_RECEBER = :TITULO_RECEBER"));
    Q_ParametrosPlugBoleto.sql().setText(QString::fromUtf8(kSqlParametrosPlugBoleto));
    FSQLPlugBoleto = Q_ParametrosPlugBoleto.sql().text();
    MontaTela();
    B_Envia->show();
    ui::bindClick(B_Envia, this, &TF_Titulo_Receber_Novo_Detalhe_Boleto::B_EnviaClick);
    if (detalhe_) detalhe_->vMostrouTelaImpressaoBoleto = false;
    F_eDocImpressaoBoleto = new TF_eDocImpressaoBoleto(this);
    fireCreate();
}

TF_Titulo_Receber_Novo_Detalhe_Boleto::~TF_Titulo_Receber_Novo_Detalhe_Boleto() = default;

QString TF_Titulo_Receber_Novo_Detalhe_Boleto::SqlParametrosPlugBoleto() { return QString::fromUtf8(kSqlParametrosPlugBoleto); }
QString TF_Titulo_Receber_Novo_Detalhe_Boleto::SqlObsBanco() { return QString::fromUtf8(kSqlObsBanco); }

void TF_Titulo_Receber_Novo_Detalhe_Boleto::MontaTela() {
    auto* corpo = new QWidget(this);
    auto* f = new QFormLayout(corpo);
    edtDataBase = new ui::DateEdit(QStringLiteral("edtDataBase"), corpo);
    f->addRow(QStringLiteral("Data Base"), edtDataBase);
    mmJustificativa = new QPlainTextEdit(corpo);
    mmJustificativa->setObjectName(QStringLiteral("mmJustificativa"));
    mmJustificativa->setMaximumHeight(80);
    f->addRow(QStringLiteral("Justificativa"), mmJustificativa);
    rdgValorDocumento = new QGroupBox(QStringLiteral("Valor Documento"), corpo);
    rdgValorDocumento->setObjectName(QStringLiteral("rdgValorDocumento"));
    auto* lv = new QHBoxLayout(rdgValorDocumento);
    opcoesValor = new QButtonGroup(rdgValorDocumento);
    int i = 0;
    for (const char* c : {"Valor Original", "Valor Em Aberto", "Valor Atualizado"}) {
        auto* r = new QRadioButton(QString::fromLatin1(c), rdgValorDocumento);
        r->setObjectName(QStringLiteral("rdgValorDocumento%1").arg(i));
        opcoesValor->addButton(r, i++);
        lv->addWidget(r);
    }
    f->addRow(rdgValorDocumento);
    ClientLayout()->addWidget(corpo);
    ClientLayout()->addStretch(1);
    connect(opcoesValor, &QButtonGroup::idClicked, this, [this](int) { rdgValorDocumentoClick(); });
    resize(480, 250);
}

int TF_Titulo_Receber_Novo_Detalhe_Boleto::OpcaoValor() const { return std::max(0, opcoesValor->checkedId()); }

void TF_Titulo_Receber_Novo_Detalhe_Boleto::setOpcaoValor(int opcao) {
    if (QAbstractButton* b = opcoesValor->button(opcao)) b->setChecked(true);
}

void TF_Titulo_Receber_Novo_Detalhe_Boleto::setSequencialTitulo(double vSequencialTitulo) {
    SequencialTitulo = vSequencialTitulo;
    LimpaClausulaIn(10);
    InsereClausulaIn(10, vSequencialTitulo);
}

void TF_Titulo_Receber_Novo_Detalhe_Boleto::habilitaOpcaoValorDocumento(bool habilitar) {
    if (habilitar) {
        edtDataBase->clearDate();
        ui::applyLook(edtDataBase, ui::Look::Disabled);
        edtDataBase->setFocusPolicy(Qt::NoFocus);
    } else {
        edtDataBase->setDate(Hoje());
        edtDataBase->setReadOnly(false);
        ui::applyLook(edtDataBase, ui::Look::Editable);
        edtDataBase->setFocusPolicy(Qt::StrongFocus);
    }
    setOpcaoValor(0);
    rdgValorDocumento->setEnabled(!habilitar);
}

void TF_Titulo_Receber_Novo_Detalhe_Boleto::HabilitaDesabilitaComponentes(bool habilitar) {
    if (habilitar) {
        habilitaOpcaoValorDocumento(false);
        mmJustificativa->setEnabled(true);
        ui::applyLook(mmJustificativa, ui::Look::Editable);
        return;
    }
    edtDataBase->clearDate();
    ui::applyLook(edtDataBase, ui::Look::Disabled);
    // Read-only waives the date and justification checks of the batch's later titles.
    edtDataBase->setReadOnly(true);
    edtDataBase->setFocusPolicy(Qt::NoFocus);
    setOpcaoValor(0);
    rdgValorDocumento->setEnabled(false);
    mmJustificativa->setEnabled(false);
    ui::applyLook(mmJustificativa, ui::Look::Disabled);
}

void TF_Titulo_Receber_Novo_Detalhe_Boleto::FormShow(QObject* sender) {
    TF_Print_Form5::FormShow(sender);
    edtDataBase->setDate(Hoje());
    mmJustificativa->clear();
    setOpcaoValor(0);
    qryParametrosFinanceiro.close();
    qryParametrosFinanceiro.open({{QStringLiteral("sequencial_titulo_receber"), SequencialTitulo}});
    const bool envia = !qryParametrosFinanceiro.isEmpty() &&
                       qryParametrosFinanceiro.fieldByName("ENVIAR_EMAIL_BOLETO").asInteger() == 1;
    B_Envia->setEnabled(envia);
    B_Envia->setVisible(envia);
}

void TF_Titulo_Receber_Novo_Detalhe_Boleto::rdgValorDocumentoClick() {
    if (OpcaoValor() != 2) return;
    const QDate original =
        browse_->Q_Titulo_Receber.fieldByName("DATA_VENCIMENTO_ORIGINAL").asDateTime().date();
    edtDataBase->setDate(!original.isValid() || original < Hoje() ? Hoje() : original);
}

QString TF_Titulo_Receber_Novo_Detalhe_Boleto::TipoRemessaTitulo() const {
    return db::Query::scalar(
               QStringLiteral("SELECT CC.TIPO_REMESSA FROM ZELTA_FIN.CONTA_CORRENTE CC, ZELTA_FIN.TITULO_RECEBER T "
                              "WHERE CC.SEQUENCIAL_CONTA_CORRENTE = T.SEQUENCIAL_CONTA_CORRENTE "
                              "AND T.SEQUENCIAL_TITULO_RECEBER = :T"),
               {{QStringLiteral("T"), SequencialTitulo}}, QString())
        .toString()
        .trimmed();
}

void TF_Titulo_Receber_Novo_Detalhe_Boleto::ValidaDataBase() {
    if (OpcaoValor() != 2) return;
    const QDate hoje = Hoje();
    const QDate original =
        browse_->Q_Titulo_Receber.fieldByName("DATA_VENCIMENTO_ORIGINAL").asDateTime().date();
    const QDate base = edtDataBase->date();
    if (original.isValid() && original >= hoje) {
        if (base < original) {
            Aviso(QStringLiteral("A Data Base não pode ser menor que a data de vencimento!"), ui::mtInformation);
            zelta::abort();
        }
    } else if (base < hoje) {
        Aviso(QStringLiteral("A Data Base não pode ser menor que a data corrente!"), ui::mtInformation);
        zelta::abort();
    }
}

void TF_Titulo_Receber_Novo_Detalhe_Boleto::B_VisualizaClick(QObject*) {
    GeraBoleto(QStringLiteral("V"), QStringLiteral("Open"));
}

void TF_Titulo_Receber_Novo_Detalhe_Boleto::B_ImprimeClick(QObject*) {
    GeraBoleto(QStringLiteral("I"), QStringLiteral("Print"));
}

void TF_Titulo_Receber_Novo_Detalhe_Boleto::Reabre(db::Query& q) {
    q.close();
    q.open();
}

void TF_Titulo_Receber_Novo_Detalhe_Boleto::GeraBoleto(const QString& operacao, const QString& acao) {
    // 1.
    F_eDocImpressaoBoleto->ImpressaoBoletoPelaTelaTituloReceber = ImpressaoBoletoPelaTelaTituloReceber;
    if (ImpressaoBoletoPelaTelaTituloReceber) NovoBoletoGerado = false;
    // 2. A refusal here ends the click without a second message.
    if (!edtDataBase->isReadOnly()) {
        const QString recusa = edtDataBase->isEmpty() ? kDataBase
                               : mmJustificativa->toPlainText().trimmed().size() < 10
                                   ? QStringLiteral(
                                         "ATENÇÃO: A justificativa deverá conter ao menos dez (10) caracteres. "
                                         "Por favor verifique.")
                                   : QString();
        if (!recusa.isEmpty()) {
            Aviso(recusa, ui::mtWarning);
            return;
        }
    }
    // 3.
    browse_->ImprimeVisualiza = operacao;
    browse_->ImpressaoBoletoDataBase = edtDataBase->date();
    browse_->ImpressaoBoletoJustificativa = mmJustificativa->toPlainText();
    browse_->ImpressaoBoletoValorDocumento = OpcaoValor();
    F_eDocImpressaoBoleto->Imprimir = operacao == QLatin1String("V") ? 0 : 1;
    try {
        // 4.
        ValidaDataBase();
        // 5.-7.
        if (const QString tipo = TipoRemessaTitulo(); tipo != QLatin1String("PM") && tipo != QLatin1String("PA")) {
            if (NovoBoletoGerado)
                F_eDocImpressaoBoleto->ImprimeBoletoGerado(SequencialTitulo, operacao == QLatin1String("V"));
            else
                NovoBoletoGerado =
                    F_eDocImpressaoBoleto->GerarBoleto(QStringLiteral("M"), operacao, OpcaoValor(), edtDataBase->date(),
                                                       mmJustificativa->toPlainText(), true, true, false);
        } else {
            RotaServico(acao);
        }
        // 8.
        rdgValorDocumento->setEnabled(false);
        if (ImpressaoBoletoPelaTelaTituloReceber) {
            AnotaErroHomologacao();
            close();
        }
    } catch (const Abort&) {
        // A refusal already said why; the click just ends (in batch mode the
        // title is recorded and the batch goes on).
        if (ImpressaoBoletoPelaTelaTituloReceber) {
            AnotaErroHomologacao();
            browse_->InsereInconsistencia(QStringLiteral("Operação cancelada."), SequencialTitulo);
            close();
        }
    } catch (const std::exception& e) {
        if (!ImpressaoBoletoPelaTelaTituloReceber) throw;
        AnotaErroHomologacao();
        browse_->InsereInconsistencia(QString::fromUtf8(e.what()), SequencialTitulo);
        close();
    }
}

void TF_Titulo_Receber_Novo_Detalhe_Boleto::RotaServico(const QString& acao) {
    // The service's slip passes the homologation check the engine's slip
    // passes: a pair whose approved settings changed gets no slip, no number.
    if (F_eDocImpressaoBoleto->ConfereHomologacaoServico(SequencialTitulo, OpcaoValor(), edtDataBase->date())) return;
    // 7.1.
    const std::pair<const char*, QVariant> binds[] = {
        {"DATA_BASE", edtDataBase->isEmpty() ? QVariant() : QVariant(QDateTime(edtDataBase->date(), QTime(0, 0)))},
        {"OPCAO_VALOR", OpcaoValor()},
        {"TITULO_RECEBER", SequencialTitulo},
    };
    auto abreParametros = [&] {
        Q_ParametrosPlugBoleto.close();
        Q_ParametrosPlugBoleto.sql().setText(FSQLPlugBoleto);
        for (const auto& [nome, v] : binds)
            if (db::Parameter* p = Q_ParametrosPlugBoleto.findParam(QString::fromLatin1(nome))) p->setValue(v);
        Q_ParametrosPlugBoleto.open();
    };
    abreParametros();
    Q_Obs_Banco.close();
    Q_Obs_Banco.paramByName(QStringLiteral("BANCO"))
        .setValue(Q_ParametrosPlugBoleto.isEmpty()
                      ? QVariant()
                      : Q_ParametrosPlugBoleto.fieldByName("CODIGO_BANCO").value());
    Q_Obs_Banco.paramByName(QStringLiteral("SEQUENCIAL_CONTA_CORRENTE"))
        .setValue(Q_ParametrosPlugBoleto.isEmpty()
                      ? QVariant()
                      : Q_ParametrosPlugBoleto.fieldByName("SEQ_CONTA_CORRENTE_DEFAULT").value());
    Q_Obs_Banco.open();
    Q_SolicitaPlugBoleto.close();
    Q_SolicitaPlugBoleto.paramByName(QStringLiteral("TITULO_RECEBER")).setValue(SequencialTitulo);
    Q_SolicitaPlugBoleto.open();
    // 7.2. A title without a nosso-número draws one first; a number that
    // cannot be drawn is reported, not swallowed: the slip would go out
    // without it.
    const QString nossoNumero =
        db::Query::scalar(
            QStringLiteral(
                "SELECT NUMERO_TITULO_BANCO FROM ZELTA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = :T"),
            {{QStringLiteral("T"), SequencialTitulo}}, QString())
            .toString()
            .trimmed();
    if (nossoNumero.isEmpty() || nossoNumero == QLatin1String(".")) {
        for (Q_ParametrosPlugBoleto.first(); !Q_ParametrosPlugBoleto.eof(); Q_ParametrosPlugBoleto.next())
            F_eDocImpressaoBoleto->GerarNossoNumero(
                Q_ParametrosPlugBoleto.fieldByName("SEQUENCIAL_TITULO_RECEBER").asFloat());
        abreParametros();
    }
    // 7.3.-7.5.
    EnviarBoletosLote(this, Q_ParametrosPlugBoleto, Q_Obs_Banco, nullptr);
    Q_SolicitaPlugBoleto.close();
    Q_SolicitaPlugBoleto.open();
    GerarPdfBoletoTitulo(this, Q_SolicitaPlugBoleto, QStringLiteral("FINANCEIRO"), QStringLiteral("TITULOS_RECEBER"),
                         mmJustificativa->toPlainText());
    NovoBoletoGerado = true;
    if (!acao.isEmpty()) ImprimirBoletosLote(this, Q_SolicitaPlugBoleto, acao, nullptr, QString());
    // 7.6.
    if (detalhe_ && detalhe_->qryTituloReceberBoleto.active()) Reabre(detalhe_->qryTituloReceberBoleto);
}

void TF_Titulo_Receber_Novo_Detalhe_Boleto::B_EnviaClick() {
    if (!B_Envia->isEnabled()) return;
    if (NovoBoletoGerado) {
        if (F_eDocImpressaoBoleto->GerarNotificacaoEnvioBoleto(SequencialTitulo, true))
            Aviso(QStringLiteral("Notificação de Envio de E-mail gerado com sucesso!"), ui::mtInformation);
        else
            Aviso(
                QStringLiteral("Não foi possível gerar a notificação. Verifique se o email do destinatário para o tipo "
                               "Financeiro está preenchido!"),
                ui::mtError);
        return;
    }
    if (edtDataBase->isEmpty()) {
        Aviso(kDataBase, ui::mtWarning);
        return;
    }
    if (mmJustificativa->toPlainText().trimmed().size() < 10) {
        Aviso(
            QStringLiteral("ATENÇÃO: Ajustificativa deverá conter ao menos dez (10) caracteres. Por favor verifique."),
            ui::mtWarning);
        return;
    }
    // A title the service registers gets the service's slip in its notice,
    // never an unregistered one of the engine.
    if (const QString tipo = TipoRemessaTitulo(); tipo == QLatin1String("PM") || tipo == QLatin1String("PA")) {
        RotaServico(QString());
    } else {
        NovoBoletoGerado =
            F_eDocImpressaoBoleto->GerarBoleto(QStringLiteral("M"), QStringLiteral("N"), OpcaoValor(),
                                               edtDataBase->date(), mmJustificativa->toPlainText(), true, true, false);
    }
    if (!NovoBoletoGerado) return;
    if (F_eDocImpressaoBoleto->GerarNotificacaoEnvioBoleto(SequencialTitulo, true))
        Aviso(QStringLiteral("Notificação de Envio de E-mail gerado com sucesso!"), ui::mtInformation);
    else
        Aviso(QStringLiteral("Falha ao gerar Notificação de Envio de E-mail."), ui::mtError);
}

void TF_Titulo_Receber_Novo_Detalhe_Boleto::AnotaErroHomologacao() {
    if (detalhe_ && F_eDocImpressaoBoleto && F_eDocImpressaoBoleto->VDivergenciaHomologacao)
        detalhe_->vErroHomologacao = true;
}

} // namespace zelta
