#pragma once
#include "frame/Arredonda.h"

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <array>
#include <cstdint>

// Pure text, number and digest helpers used by layouts, fiscal documents and
// bank slips. None of them touches the database.
namespace zelta {

// Padding and trimming. Widths count characters; "blank" is the space only.
QString AlinhaDireita(const QString& texto, int largura);
QString AlinhaEsquerda(const QString& texto, int largura);
QString ZerosEsquerda(const QString& texto, int largura);
QString RemoveEspacos(const QString& texto);
QString RemoveEspacosEsquerda(const QString& texto);
QString RemoveEspacosDireita(const QString& texto);
QString ReplicaCaractere(QChar caractere, int quantidade);
QString ReplicaTexto(const QString& texto, int quantidade);
QString Espacos(int quantidade);
QString ApagaTexto(const QString& texto, int posicao, int quantidade);
QString SubstituiCaractere(const QString& texto, QChar caractere, QChar novo);

// Character filtering.
QString SomenteNumeros(const QString& texto);
QString Numero15Digitos(const QString& texto);
QString RemoveAcentos(const QString& texto);
QString TiraAcentos(const QString& texto);

// Numbers and dates.
double TextoParaNumero(const QString& texto, double padrao);
QDate PrimeiroDiaMes(const QDate& data);

struct TDataHora {
    quint16 Ano, Mes, Dia, Hora, Minuto, Segundo, Milissegundo;
};
TDataHora DecodificaDataHora(const QDateTime& dataHora);
QString MesExtenso(int mes);
QVariant Nvl(const QVariant& valor, const QVariant& substituto);

// Check digits. Texts are digits unless a routine says otherwise; a character
// that must be a digit and is not raises zelta::Exception naming the text.
QString DigitoModulo11(const QString& texto, int pesoMaximo, bool restoPuro);
QString DigitoModulo11Sete(const QString& numero);
int DigitoModulo(const QString& texto, int modulo);
bool ValidaCodigoBarrasBoleto(const QString& codigo);
bool ValidaLinhaDigitavel(const QString& linha);

// SHA-1 over the text's characters taken one byte each (the texts hashed are ASCII).
using TSHA1Digest = std::array<std::uint8_t, 20>;
TSHA1Digest SHA1Texto(const QString& texto);
QString SHA1Hex(const TSHA1Digest& digest);
// Radix-64 with the digits-first alphabet, no padding.
QString CodificaRadix64(const QString& texto);

} // namespace zelta
