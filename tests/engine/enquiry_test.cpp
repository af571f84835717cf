/*
 * Checks both ends of sending an enquiry: the form body that carries the email and message, and
 * the reply that tells whether it was accepted. The body is compared byte for byte and then
 * decoded back to the original fields.
 */
#include "enquiry.h"

#include <gtest/gtest.h>

using namespace korvane;

namespace {

TEST(FormEncoding, EncodesAsAnHtmlFormAndDecodesBack)
{
    const std::string email = "a+b&c=d@x.example";
    // The double blank must survive as two plus signs, and the accented letter is two UTF-8 bytes,
    // each escaped separately.
    const std::string message = "<b>MAIN  LOUNGE</b> 4.5m caf\xc3\xa9 100%";
    const std::string body = enquiryFormBody(email, message);
    EXPECT_EQ(body, "email=a%2Bb%26c%3Dd%40x.example&message=%3Cb%3EMAIN++LOUNGE%3C%2Fb%3E+4.5m+caf%C3%A9+100%25");
    std::vector<std::pair<std::string, std::string>> fields;
    ASSERT_TRUE(formUrlDecode(body, fields));
    ASSERT_EQ(fields.size(), 2u);
    EXPECT_EQ(fields[0], (std::pair<std::string, std::string>{"email", email}));
    EXPECT_EQ(fields[1], (std::pair<std::string, std::string>{"message", message}));
    EXPECT_EQ(enquiryFormBody("", ""), "email=&message=");
}

TEST(FormEncoding, MalformedEscapesAreRefused)
{
    // An escape needs two hex digits after the percent sign; a key without an equals sign is still
    // accepted.
    std::vector<std::pair<std::string, std::string>> fields;
    EXPECT_FALSE(formUrlDecode("email=%", fields));
    EXPECT_FALSE(formUrlDecode("email=%4", fields));
    EXPECT_FALSE(formUrlDecode("email=%zz", fields));
    EXPECT_TRUE(formUrlDecode("email", fields));
    EXPECT_EQ(fields[0].second, "");
}

TEST(EnquiryReply, SuccessIsOneWithOrWithoutBlanks)
{
    for (const char *ok : {"1", "1\n", " 1 ", "1.0", "\r\n1\r\n"})
        EXPECT_TRUE(isEnquirySuccess(ok)) << ok;
    // "11" and "1 1" rule out a check that only looks at the first character.
    for (const char *bad : {"0", "", " ", "11", "<html>error</html>", "1 1", "true"})
        EXPECT_FALSE(isEnquirySuccess(bad)) << bad;
}

}  // namespace
