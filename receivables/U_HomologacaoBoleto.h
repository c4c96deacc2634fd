#pragma once
#include <QString>
#include <QStringList>
#include <QVariant>

namespace zelta {

class TF_eDocImpressaoBoleto;

// The pair (collection species, bank account) whose slip settings are being
// watched, as the check loaded it; cleared before and after every check.
struct THomologacaoBoleto {
    double Id_homologacao_boleto = 0; // 0: the pair has no row
    QVariant Homologado;              // text: empty null, "0" in homologation, else approved
    QString Chave_boleto;             // the stored, scrambled snapshot
    QString Data_chave_boleto;
    QString Usuario_chave_boleto;
    QString Versao_chave_boleto;
    QString Descricao_conta;
    double Sequencial_titulo_receber = 0;
    double Id_especie_cobranca = 0;
    double sequencial_conta_corrente = 0;
};

// The homologation check of the slip being generated (the current row of the
// bank-slip form's slip query): while the pair is in homologation it stores a
// snapshot of the settings that shape the slip and warns; once approved it
// records every setting that differs from that snapshot in
// ZELTA_FIN.DIVERGENCIA_HOMOLOGACAO_BOLETO. Only the checked pair's earlier
// divergences are replaced, so one account's check does not erase what
// another account's check found. Database errors pass on.
void VerificaChaveHomologacao(TF_eDocImpressaoBoleto& form);
// Whether any divergence is recorded.
bool ExisteDivergenciaHomologacao();
// Whether the last check of the current slip row's pair (its correspondent
// account, else its collection account, and its collection species) recorded
// a divergence: the settings the bank approved were changed since.
bool ExisteDivergenciaHomologacao(const TF_eDocImpressaoBoleto& form);

// The snapshot text of the current slip row (layout version 1): the settings
// joined by "|", a "|" or "\" inside a value escaped by "\", the agency data
// as they arrive (already joined).
QString MontaChaveHomologacao(const TF_eDocImpressaoBoleto& form);
// A snapshot text split back into its values (escapes undone, line breaks
// dropped); an empty text gives one empty value.
QStringList SeparaChaveHomologacao(const QString& chave);
// The label of each snapshot field, in order.
const QStringList& CamposChaveHomologacao();

// The record of the last check (cleared once it ends); for inspection.
const THomologacaoBoleto& HomologacaoBoletoAtual();

} // namespace zelta
